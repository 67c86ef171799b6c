/*
 * Simulates groundwater flow on a grid of layers, rows and columns, stepping through stress
 * periods and their time steps and solving each step by outer iterations. State owns every mutable
 * array. Construction sets the cell tops, the storage capacities and the conductances whose values
 * do not depend on head. Each outer iteration dries out cells, recomputes the head-dependent
 * conductances, gathers storage, recharge, well and vertical-flow terms into HCOF and RHS, builds
 * a symmetric system for the head change and hands it to the LinearSolver. After the last
 * iteration a rate budget is computed and added to totals kept across steps.
 */
#include "engine/flow_simulation.h"

#include "engine/input_error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veldra::engine {

namespace {

// Logarithmic mean; the arithmetic mean when the two are within half a percent.
double logarithmicMean(double a, double b) {
    // At every call site both arguments are positive, so the ratio is positive and the logarithm
    // is defined. Near a ratio of 1 the formula would divide by a logarithm close to zero.
    // Example: a = 1, b = 2 gives 1 / ln 2 ≈ 1.443.
    const double ratio = b / a;
    if (ratio > 1.005 || ratio < 0.995) {
        return (b - a) / std::log(ratio);
    }
    return 0.5 * (a + b);
}

// Conductance between two cells of one layer, `length1`/`length2` their extents along the flow,
// `width` across it, `k1`/`k2` hydraulic conductivities, `b1`/`b2` saturated thicknesses.
double horizontalConductance(int averaging, double k1, double k2, double b1, double b2,
                             double length1, double length2, double width) {
    // Option 2 uses the logarithmic mean of the conductivities times the mean thickness over the
    // centre-to-centre distance, since (b1 + b2) / (length1 + length2) equals the mean of b over
    // half the summed lengths.
    if (averaging == 2) {
        if (k1 <= 0.0 || k2 <= 0.0) {
            return 0.0;
        }
        return width * logarithmicMean(k1, k2) * (b1 + b2) / (length1 + length2);
    }
    const double t1 = k1 * b1;
    const double t2 = k2 * b2;
    // A zero or negative transmissivity on either side, such as a zero conductivity or no
    // saturated thickness, leaves the two cells unconnected.
    if (t1 <= 0.0 || t2 <= 0.0) {
        return 0.0;
    }
    if (averaging == 1) {
        return 2.0 * width * logarithmicMean(t1, t2) / (length1 + length2);
    }
    // This is the harmonic form of two half-cells in series, width / (length1 / 2t1 + length2 /
    // 2t2). Example: t1 = t2 = 10, lengths 100, width 50 gives 10000 / 2000 = 5.
    return 2.0 * t1 * t2 * width / (t1 * length2 + t2 * length1);
}

// Step lengths grow geometrically by the multiplier and sum to the period length. Example: length
// 7, three steps, multiplier 2 gives 7 · 1 / (8 − 1) = 1, so the steps are 1, 2 and 4. A
// multiplier of 1 is split evenly, because the general formula would be 0/0.
double firstStepLength(const StressPeriod& period) {
    if (period.multiplier == 1.0) {
        return period.length / period.steps;
    }
    return period.length * (period.multiplier - 1.0) /
           (std::pow(period.multiplier, period.steps) - 1.0);
}

} // namespace

// Cell c of layer k, row i and column j sits at (k · nrow + i) · ncol + j in every per-cell array.
// layerCells_ is nrow · ncol.
class FlowSimulation::State {
public:
    // The model and the solver are kept by reference, so both must outlive the simulation.
    State(const Model& model, LinearSolver& solver)
        : model_(model), dis_(model.dis), lpf_(model.lpf), solver_(solver), nlay_(dis_.nlay),
          nrow_(dis_.nrow), ncol_(dis_.ncol), layerCells_(dis_.layerCells()), cells_(dis_.cells()) {
        // This runs after the dimension members are set, because it reads them. It throws
        // InputError for an active cell whose top lies below its bottom.
        initialise();
    }

    const std::vector<double>& heads() const { return head_; }

    void run(const StepStart& onStart, const StepEnd& onEnd) {
        for (int p = 0; p < dis_.nper; ++p) {
            const StressPeriod& period = dis_.periods[static_cast<std::size_t>(p)];
            // Each step after the first is the previous one times the multiplier, reproducing the
            // series that firstStepLength starts.
            double stepLength = firstStepLength(period);
            double periodTime = 0.0;
            for (int s = 0; s < period.steps; ++s) {
                if (s > 0) {
                    stepLength *= period.multiplier;
                }
                periodTime += stepLength;
                totalTime_ += stepLength;
                // The period and step numbers passed to the callbacks are 1-based.
                onStart(p + 1, s + 1);
                // Steady periods skip every storage term.
                StepResult result = solveStep(p, s, stepLength, !period.steady);
                result.periodTime = periodTime;
                result.totalTime = totalTime_;
                onEnd(result);
            }
        }
    }

private:
    std::size_t index(int k, int i, int j) const {
        return (static_cast<std::size_t>(k) * nrow_ + i) * ncol_ + j;
    }
    // The cell's column index n within a layer is c modulo layerCells_.
    std::size_t layerOf(std::size_t c) const { return c / layerCells_; }
    double area(std::size_t c) const {
        const std::size_t inLayer = c % layerCells_;
        // Column widths come from delr by column and row widths from delc by row. Example: with
        // ncol 4, in-layer index 6 is row 1, column 2.
        return dis_.delr[inLayer % ncol_] * dis_.delc[inLayer / ncol_];
    }
    bool convertible(int k) const { return convertible_[static_cast<std::size_t>(k)] != 0; }

    void initialise() {
        const auto& bas = model_.bas;
        // ibound_ is a working copy. A value above 0 marks a variable-head cell, below 0 a
        // constant-head cell and 0 an inactive one. dryOut sets cells to 0.
        ibound_ = bas.ibound;
        head_ = bas.strt;
        top_.resize(cells_);
        for (int k = 0; k < nlay_; ++k) {
            for (std::size_t n = 0; n < layerCells_; ++n) {
                const std::size_t c = k * layerCells_ + n;
                if (k == 0) {
                    top_[c] = dis_.top[n];
                } else {
                    const std::size_t above = c - layerCells_;
                    // Below the first layer, a cell's top is the bottom of the confining bed under
                    // the cell above when that layer has one, and otherwise the bottom of the cell
                    // above.
                    top_[c] = dis_.laycbd[static_cast<std::size_t>(k - 1)] != 0
                                  ? dis_.confiningBottom[above]
                                  : dis_.bottom[above];
                }
            }
        }
        for (std::size_t c = 0; c < cells_; ++c) {
            // Inactive cells get the HNOFLO head, and only cells that are not inactive are checked
            // for inverted geometry.
            if (ibound_[c] == 0) {
                head_[c] = bas.hnoflo;
            } else if (top_[c] < dis_.bottom[c]) {
                const std::size_t n = c % layerCells_;
                // The message gives 1-based layer, row and column.
                throw InputError(model_.nameFile.find("DIS")->fileName, 0,
                                 "the cell at layer " + std::to_string(layerOf(c) + 1) + ", row " +
                                     std::to_string(n / ncol_ + 1) + ", column " +
                                     std::to_string(n % ncol_ + 1) +
                                     " has its top below its bottom");
            }
        }
        convertible_.resize(static_cast<std::size_t>(nlay_));
        thickFromStart_.resize(static_cast<std::size_t>(nlay_));
        for (int k = 0; k < nlay_; ++k) {
            const int type = lpf_.laytyp[static_cast<std::size_t>(k)];
            // A negative layer type with thickStrt takes its thickness from the starting heads and
            // is then treated as not convertible.
            thickFromStart_[static_cast<std::size_t>(k)] = type < 0 && lpf_.thickStrt;
            convertible_[static_cast<std::size_t>(k)] = type != 0 && !(type < 0 && lpf_.thickStrt);
        }
        verticalK_.resize(cells_);
        for (std::size_t c = 0; c < cells_; ++c) {
            const std::size_t k = layerOf(c);
            // With LAYVKA 0, VKA is the vertical conductivity itself. Otherwise it is the ratio of
            // horizontal to vertical, so the vertical value is HK / VKA. A zero ratio yields 0,
            // which computeVertical treats as no vertical connection.
            verticalK_[c] = lpf_.layvka[k] == 0
                                ? lpf_.vka[c]
                                : (lpf_.vka[c] != 0.0 ? lpf_.hk[c] / lpf_.vka[c] : 0.0);
        }
        // The storage arrays stay empty in an all-steady model, and assemble and computeBudget
        // read them only for transient steps.
        if (dis_.anyTransient()) {
            storageConfined_.assign(cells_, 0.0);
            storageYield_.assign(cells_, 0.0);
            for (std::size_t c = 0; c < cells_; ++c) {
                // When the input gives storage coefficients rather than specific storage, SS is
                // already per unit area, so the thickness factor is 1.
                const double thickness = lpf_.storageCoefficient ? 1.0 : top_[c] - dis_.bottom[c];
                storageConfined_[c] = lpf_.ss[c] * thickness * area(c);
                if (!lpf_.sy.empty()) {
                    // Without SY the specific-yield capacity stays 0.
                    storageYield_[c] = lpf_.sy[c] * area(c);
                }
            }
        }
        condEast_.assign(cells_, 0.0);
        condSouth_.assign(cells_, 0.0);
        condDown_.assign(cells_, 0.0);
        hcof_.assign(cells_, 0.0);
        rhs_.assign(cells_, 0.0);
        residual_.assign(cells_, 0.0);
        system_.resize(nlay_, nrow_, ncol_);
        // Layers whose thickness does not follow the head get fixed conductances here.
        // updateHeadDependentTerms recomputes the rest in each outer iteration.
        for (int k = 0; k < nlay_; ++k) {
            if (!convertible(k)) {
                computeHorizontal(k);
            }
        }
        // A vertical pair is fixed only when neither layer is convertible.
        for (int k = 0; k + 1 < nlay_; ++k) {
            if (!convertible(k) && !convertible(k + 1)) {
                computeVertical(k);
            }
        }
    }

    double saturatedThickness(std::size_t c) const {
        const int k = static_cast<int>(layerOf(c));
        if (convertible(k)) {
            // This can be zero or negative for a dry cell. dryOut runs before every recomputation,
            // so the active convertible cells reached here have positive thickness.
            return std::min(head_[c], top_[c]) - dis_.bottom[c];
        }
        if (thickFromStart_[static_cast<std::size_t>(k)]) {
            return model_.bas.strt[c] - dis_.bottom[c];
        }
        return top_[c] - dis_.bottom[c];
    }

    // Each cell stores only its links to the east (j + 1) and south (i + 1). The west and north
    // links are read from the neighbour's entries.
    void computeHorizontal(int k) {
        const int averaging = lpf_.layavg[static_cast<std::size_t>(k)];
        for (int i = 0; i < nrow_; ++i) {
            for (int j = 0; j < ncol_; ++j) {
                const std::size_t c = index(k, i, j);
                // Both links are zeroed first, so inactive cells, grid edges and inactive
                // neighbours leave no stale conductance.
                condEast_[c] = 0.0;
                condSouth_[c] = 0.0;
                if (ibound_[c] == 0) {
                    continue;
                }
                const double b1 = saturatedThickness(c);
                if (j + 1 < ncol_ && ibound_[c + 1] != 0) {
                    condEast_[c] = horizontalConductance(averaging, lpf_.hk[c], lpf_.hk[c + 1], b1,
                                                         saturatedThickness(c + 1),
                                                         dis_.delr[static_cast<std::size_t>(j)],
                                                         dis_.delr[static_cast<std::size_t>(j + 1)],
                                                         dis_.delc[static_cast<std::size_t>(i)]);
                }
                const std::size_t s = c + static_cast<std::size_t>(ncol_);
                if (i + 1 < nrow_ && ibound_[s] != 0) {
                    // Along a column the conductivity is HK times HANI, and the flow face width is
                    // the column width delr.
                    condSouth_[c] = horizontalConductance(
                        averaging, lpf_.hk[c] * lpf_.hani[c], lpf_.hk[s] * lpf_.hani[s], b1,
                        saturatedThickness(s), dis_.delc[static_cast<std::size_t>(i)],
                        dis_.delc[static_cast<std::size_t>(i + 1)],
                        dis_.delr[static_cast<std::size_t>(j)]);
                }
            }
        }
    }

    // Conductances between layer k and k+1.
    void computeVertical(int k) {
        // For a convertible upper cell, the saturated part above its bottom is min(head, top),
        // unless constantCv holds the thickness fixed.
        const bool upperConvertible = convertible(k) && !lpf_.constantCv;
        const bool lowerCorrected = convertible(k + 1) && !lpf_.noCvCorrection && !lpf_.constantCv;
        const bool bed = dis_.laycbd[static_cast<std::size_t>(k)] != 0;
        for (std::size_t n = 0; n < layerCells_; ++n) {
            const std::size_t c1 = k * layerCells_ + n;
            const std::size_t c2 = c1 + layerCells_;
            condDown_[c1] = 0.0;
            if (ibound_[c1] == 0 || ibound_[c2] == 0 || verticalK_[c1] <= 0.0 ||
                verticalK_[c2] <= 0.0) {
                continue;
            }
            const double top1 = upperConvertible ? std::min(head_[c1], top_[c1]) : top_[c1];
            // b1 and b2 are resistances per unit area, half the thickness divided by the vertical
            // conductivity. Example: thickness 10 and vertical K 1 give 5.
            const double b1 = (top1 - dis_.bottom[c1]) * 0.5 / verticalK_[c1];
            double b2 = (top_[c2] - dis_.bottom[c2]) * 0.5 / verticalK_[c2];
            if (lowerCorrected && head_[c2] < top_[c2]) {
                // When the lower cell's head is below its top, its half-cell resistance is
                // dropped.
                b2 = 0.0;
            }
            double bedResistance = 0.0;
            if (bed) {
                // A confining bed without positive vertical conductivity blocks the connection
                // entirely, and condDown_ stays 0.
                if (lpf_.vkcb[c1] <= 0.0) {
                    continue;
                }
                // The bed spans from the upper cell's bottom down to the bed's own bottom.
                bedResistance = (dis_.bottom[c1] - dis_.confiningBottom[c1]) / lpf_.vkcb[c1];
            }
            const double resistance = b1 + bedResistance + b2;
            // Example: b1 = 5, bed 2, b2 = 3 and area 100 give a conductance of 100 / 10 = 10.
            condDown_[c1] = resistance > 0.0 ? area(c1) / resistance : 0.0;
        }
    }

    // Convertible cells whose saturated thickness is gone become inactive with head HDRY.
    void dryOut(int iteration, std::vector<DryCell>& dried) {
        for (int k = 0; k < nlay_; ++k) {
            if (!convertible(k)) {
                continue;
            }
            for (std::size_t n = 0; n < layerCells_; ++n) {
                const std::size_t c = k * layerCells_ + n;
                // A cell is dry when min(head, top) is at or below its bottom. Inactive cells and
                // layers that are not convertible are never dried.
                if (ibound_[c] == 0 || std::min(head_[c], top_[c]) - dis_.bottom[c] > 0.0) {
                    continue;
                }
                const int row = static_cast<int>(n) / ncol_;
                const int col = static_cast<int>(n) % ncol_;
                // A constant-head cell cannot be removed, so the step is abandoned with
                // SimulationError.
                if (ibound_[c] < 0) {
                    throw SimulationError("the constant-head cell at layer " +
                                          std::to_string(k + 1) + ", row " +
                                          std::to_string(row + 1) + ", column " +
                                          std::to_string(col + 1) + " went dry");
                }
                // Nothing in this class reactivates a dried cell, so it stays inactive for the
                // rest of the run.
                ibound_[c] = 0;
                head_[c] = lpf_.hdry;
                // Row and column are recorded 0-based, together with the outer iteration that
                // dried the cell.
                dried.push_back({k, row, col, iteration});
            }
        }
    }

    void updateHeadDependentTerms() {
        for (int k = 0; k < nlay_; ++k) {
            // This recomputes exactly what initialise left out: horizontal links in convertible
            // layers and vertical links that touch one.
            if (convertible(k)) {
                computeHorizontal(k);
            }
        }
        for (int k = 0; k + 1 < nlay_; ++k) {
            if (convertible(k) || convertible(k + 1)) {
                computeVertical(k);
            }
        }
    }

    // The cell that receives a column's recharge, or none.
    std::optional<std::size_t> rechargeCell(const RchPeriod& period, std::size_t n) const {
        const int option = model_.rch->nrchop;
        if (option == 1) {
            // Option 1 always applies recharge to the first layer.
            return ibound_[n] > 0 ? std::optional<std::size_t>(n) : std::nullopt;
        }
        if (option == 2) {
            // Option 2 uses the period's layer array values directly as 0-based layer indices.
            const std::size_t c = static_cast<std::size_t>((*period.layer)[n]) * layerCells_ + n;
            return ibound_[c] > 0 ? std::optional<std::size_t>(c) : std::nullopt;
        }
        // Any other option gives recharge to the uppermost variable-head cell in the column. A
        // constant-head cell reached first takes it, so none is applied.
        for (int k = 0; k < nlay_; ++k) {
            const std::size_t c = k * layerCells_ + n;
            if (ibound_[c] < 0) {
                return std::nullopt;
            }
            if (ibound_[c] > 0) {
                return c;
            }
        }
        return std::nullopt;
    }

    // The equation of each cell is Σ C (h_n − h) + HCOF · h = RHS, so inflows are subtracted from
    // RHS and storage adds −S/Δt to HCOF.
    void assemble(int period, double stepLength, bool transient) {
        std::fill(hcof_.begin(), hcof_.end(), 0.0);
        std::fill(rhs_.begin(), rhs_.end(), 0.0);
        if (transient) {
            for (std::size_t c = 0; c < cells_; ++c) {
                if (ibound_[c] <= 0) {
                    continue;
                }
                if (convertible(static_cast<int>(layerOf(c)))) {
                    const double rho1 = storageConfined_[c] / stepLength;
                    const double rho2 = storageYield_[c] / stepLength;
                    const double tp = top_[c];
                    // The capacity depends on which side of the top a head lies: the confined
                    // capacity above, the specific yield below. Old and new heads may use
                    // different capacities.
                    const double sOld = oldHead_[c] > tp ? rho1 : rho2;
                    const double sNew = head_[c] > tp ? rho1 : rho2;
                    hcof_[c] -= sNew;
                    // With the HCOF term this gives sOld (h_old − top) − sNew (h − top). Example:
                    // old 12, new 8, top 10 gives rho1 · 2 + rho2 · 2.
                    rhs_[c] -= sOld * (oldHead_[c] - tp) + sNew * tp;
                } else {
                    const double rho = storageConfined_[c] / stepLength;
                    hcof_[c] -= rho;
                    rhs_[c] -= rho * oldHead_[c];
                }
            }
        }
        if (model_.rch) {
            const RchPeriod& rch = model_.rch->periods[static_cast<std::size_t>(period)];
            for (std::size_t n = 0; n < layerCells_; ++n) {
                if (const auto c = rechargeCell(rch, n)) {
                    // The rate per unit area times the column's cell area is subtracted, so a
                    // positive rate is an inflow.
                    rhs_[*c] -= (*rch.rate)[n] * area(n);
                }
            }
        }
        if (model_.wel) {
            for (const Well& well : *model_.wel->periods[static_cast<std::size_t>(period)]) {
                const std::size_t c = index(well.layer, well.row, well.col);
                if (ibound_[c] > 0) {
                    // A positive well rate injects water. Wells in inactive or constant-head cells
                    // are ignored.
                    rhs_[c] -= well.rate;
                }
            }
        }
        if (!lpf_.noVfc) {
            // Flow from above into a convertible cell below its top is limited to what a free
            // surface at the top admits.
            for (int k = 1; k < nlay_; ++k) {
                if (!convertible(k)) {
                    continue;
                }
                for (std::size_t n = 0; n < layerCells_; ++n) {
                    const std::size_t c = k * layerCells_ + n;
                    const std::size_t above = c - layerCells_;
                    if (ibound_[c] == 0 || ibound_[above] == 0 || head_[c] >= top_[c]) {
                        continue;
                    }
                    // Moving C · (top − h) to RHS replaces h with the top in the downward flow
                    // term of the lower cell. The opposite sign in the cell above keeps the pair
                    // balanced. The correction uses the current heads and enters only RHS.
                    const double correction = condDown_[above] * (top_[c] - head_[c]);
                    if (ibound_[c] > 0) {
                        rhs_[c] += correction;
                    }
                    if (ibound_[above] > 0) {
                        rhs_[above] -= correction;
                    }
                }
            }
        }
    }

    // Fills the system for the head change and the residual Σ C (h_n - h) + HCOF h - RHS of
    // every variable-head cell; gives the residual of largest magnitude.
    double buildSystem() {
        // Inactive and constant-head cells get an identity row with zero residual, so the solver
        // returns no change for them.
        const std::size_t ncol = static_cast<std::size_t>(ncol_);
        double largest = 0.0;
        for (std::size_t c = 0; c < cells_; ++c) {
            if (ibound_[c] <= 0) {
                system_.diagonal[c] = 1.0;
                system_.east[c] = system_.south[c] = system_.down[c] = 0.0;
                residual_[c] = 0.0;
                continue;
            }
            const std::size_t n = c % layerCells_;
            const std::size_t j = n % ncol;
            const std::size_t i = n / ncol;
            const std::size_t k = c / layerCells_;
            double sum = 0.0;
            double flow = 0.0;
            auto neighbour = [&](std::size_t m, double conductance) {
                if (conductance > 0.0 && ibound_[m] != 0) {
                    sum += conductance;
                    flow += conductance * (head_[m] - head_[c]);
                }
            };
            forEachNeighbour(c, neighbour);
            // Storage makes HCOF zero or negative, so subtracting it only raises the diagonal.
            double diagonal = sum - hcof_[c];
            double r = flow + hcof_[c] * head_[c] - rhs_[c];
            if (diagonal <= 0.0) {
                // A cell without any connection or storage keeps its head.
                diagonal = 1.0;
                r = 0.0;
            }
            system_.diagonal[c] = diagonal;
            // Off-diagonal links are kept only to variable-head neighbours. Links to constant-head
            // cells remain in the diagonal and in the residual's flow.
            system_.east[c] = j + 1 < ncol && ibound_[c + 1] > 0 ? -condEast_[c] : 0.0;
            system_.south[c] = i + 1 < static_cast<std::size_t>(nrow_) && ibound_[c + ncol] > 0
                                   ? -condSouth_[c]
                                   : 0.0;
            system_.down[c] =
                k + 1 < static_cast<std::size_t>(nlay_) && ibound_[c + layerCells_] > 0
                    ? -condDown_[c]
                    : 0.0;
            residual_[c] = r;
            // The largest residual keeps its sign.
            if (std::fabs(r) > std::fabs(largest)) {
                largest = r;
            }
        }
        return largest;
    }

    StepResult solveStep(int period, int step, double stepLength, bool transient) {
        StepResult result;
        result.period = period + 1;
        result.step = step + 1;
        result.stepLength = stepLength;
        // The storage terms of every outer iteration compare against the heads at the start of the
        // step.
        oldHead_ = head_;
        const PcgInput& pcg = model_.pcg;
        const double damping = transient ? pcg.dampTransient : pcg.damp;
        // The inner iteration limit is at least 1000, whatever ITER1 says.
        const int linearLimit = std::max(pcg.iter1, 1000);
        for (int iteration = 1; iteration <= pcg.mxiter; ++iteration) {
            dryOut(iteration, result.dried);
            updateHeadDependentTerms();
            assemble(period, stepLength, transient);
            const double largestResidual = buildSystem();
            const LinearSolveResult solved =
                solver_.solve(system_, residual_, change_, linearTolerance, linearLimit);
            result.linearIterations += solved.iterations;
            double largestChange = 0.0;
            for (std::size_t c = 0; c < cells_; ++c) {
                if (ibound_[c] > 0) {
                    const double dh = change_[c];
                    if (std::fabs(dh) > std::fabs(largestChange)) {
                        largestChange = dh;
                    }
                    // The damping applies only to the head update. Convergence is judged on the
                    // undamped largest change.
                    head_[c] += damping * dh;
                }
            }
            result.iterations = iteration;
            result.maxHeadChange = largestChange;
            result.maxResidual = largestResidual;
            // The step stops once both the head change and the residual are within closure.
            // Otherwise it runs all MXITER iterations, and converged is not set here.
            if (std::fabs(largestChange) <= pcg.hclose &&
                std::fabs(largestResidual) <= pcg.rclose) {
                result.converged = true;
                break;
            }
        }
        // The budget is computed with the final heads whether or not the step converged.
        computeBudget(period, stepLength, transient, result.budget);
        budget_.rateIn = result.budget.rateIn;
        budget_.rateOut = result.budget.rateOut;
        budget_.accumulate(stepLength);
        // budget_ persists across steps, so each result carries the running totals after this
        // step's rates are accumulated.
        result.budget = budget_;
        return result;
    }

    static void addSigned(double value, double& in, double& out) {
        // Positive values count as inflow and negative ones add their magnitude to outflow.
        if (value > 0.0) {
            in += value;
        } else {
            out -= value;
        }
    }

    // Calls visit(m, conductance) for each neighbour m of cell c (west, east, north, south,
    // above, below, as far as the grid has them) with the conductance between the two.
    template <class Visit> void forEachNeighbour(std::size_t c, Visit&& visit) const {
        // Each link's conductance is read from the cell with the lower index. Neighbours are
        // visited whatever their ibound, so callers filter.
        const std::size_t ncol = static_cast<std::size_t>(ncol_);
        const std::size_t n = c % layerCells_;
        const std::size_t j = n % ncol;
        const std::size_t i = n / ncol;
        const std::size_t k = c / layerCells_;
        if (j > 0) {
            visit(c - 1, condEast_[c - 1]);
        }
        if (j + 1 < ncol) {
            visit(c + 1, condEast_[c]);
        }
        if (i > 0) {
            visit(c - ncol, condSouth_[c - ncol]);
        }
        if (i + 1 < static_cast<std::size_t>(nrow_)) {
            visit(c + ncol, condSouth_[c]);
        }
        if (k > 0) {
            visit(c - layerCells_, condDown_[c - layerCells_]);
        }
        if (k + 1 < static_cast<std::size_t>(nlay_)) {
            visit(c + layerCells_, condDown_[c]);
        }
    }

    void computeBudget(int period, double stepLength, bool transient, VolumetricBudget& budget) {
        BudgetTerms& in = budget.rateIn;
        BudgetTerms& out = budget.rateOut;
        in = {};
        out = {};
        for (std::size_t c = 0; c < cells_; ++c) {
            // The storage term matches the one assemble used. A positive value, water released as
            // heads fall, counts as inflow. Example: capacity 2, Δt 1 and heads 5 then 4 give 2
            // in.
            if (ibound_[c] > 0 && transient) {
                const double h = head_[c];
                double stored = 0.0;
                if (convertible(static_cast<int>(layerOf(c)))) {
                    const double rho1 = storageConfined_[c] / stepLength;
                    const double rho2 = storageYield_[c] / stepLength;
                    const double tp = top_[c];
                    const double sOld = oldHead_[c] > tp ? rho1 : rho2;
                    const double sNew = h > tp ? rho1 : rho2;
                    stored = sOld * (oldHead_[c] - tp) + sNew * tp - sNew * h;
                } else {
                    stored = storageConfined_[c] / stepLength * (oldHead_[c] - h);
                }
                addSigned(stored, in.storage, out.storage);
            }
            // Only constant-head cells report boundary flow.
            if (ibound_[c] >= 0) {
                continue;
            }
            // Flow from a constant-head cell into its variable-head neighbours.
            double flow = 0.0;
            auto neighbour = [&](std::size_t m, double conductance) {
                if (ibound_[m] > 0) {
                    // Positive flow leaves the constant-head cell and enters the model.
                    flow += conductance * (head_[c] - head_[m]);
                }
            };
            forEachNeighbour(c, neighbour);
            addSigned(flow, in.constantHead, out.constantHead);
        }
        if (model_.wel) {
            for (const Well& well : *model_.wel->periods[static_cast<std::size_t>(period)]) {
                // Wells and recharge are selected as in assemble, so the budget covers the same
                // terms that entered the equations.
                if (ibound_[index(well.layer, well.row, well.col)] > 0) {
                    addSigned(well.rate, in.wells, out.wells);
                }
            }
        }
        if (model_.rch) {
            const RchPeriod& rch = model_.rch->periods[static_cast<std::size_t>(period)];
            for (std::size_t n = 0; n < layerCells_; ++n) {
                if (rechargeCell(rch, n)) {
                    addSigned((*rch.rate)[n] * area(n), in.recharge, out.recharge);
                }
            }
        }
    }

    // This is the tolerance passed to every inner solve.
    static constexpr double linearTolerance = 1e-2;

    const Model& model_;
    const DisInput& dis_;
    const LpfInput& lpf_;
    LinearSolver& solver_;
    int nlay_, nrow_, ncol_;
    std::size_t layerCells_, cells_;
    // Both hold one flag per layer.
    std::vector<char> convertible_, thickFromStart_;
    std::vector<int> ibound_;
    std::vector<double> head_, oldHead_, top_, verticalK_, storageConfined_, storageYield_;
    // Entry c of condEast_, condSouth_ and condDown_ is the link from c to c + 1, to c + ncol and
    // to c + layerCells_.
    std::vector<double> condEast_, condSouth_, condDown_, hcof_, rhs_, residual_, change_;
    StructuredSystem system_;
    VolumetricBudget budget_;
    // The simulated time summed over every step that run has started.
    double totalTime_ = 0.0;
};

FlowSimulation::FlowSimulation(const Model& model, LinearSolver& solver)
    : state_(std::make_unique<State>(model, solver)) {}

FlowSimulation::~FlowSimulation() = default;

void FlowSimulation::run(const StepStart& onStart, const StepEnd& onEnd) {
    state_->run(onStart, onEnd);
}

// The reference stays valid while the simulation lives, and run updates its values in place.
const std::vector<double>& FlowSimulation::heads() const {
    return state_->heads();
}

} // namespace veldra::engine
