#include "engine/solution/flow_solution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace veldra::engine {

FlowSolution::FlowSolution(FlowState& state, ConductancePackage& conductance,
                           std::vector<FlowPackage*> packages, LinearSolver& solver,
                           const PcgInput& pcg)
    : state_(state), conductance_(conductance), packages_(std::move(packages)), solver_(solver),
      pcg_(pcg) {}

// The last inner iteration changes no head by more than HCLOSE and leaves no residual above
// RCLOSE. Which convertible cells go dry is decided by the heads of the first outer iterations,
// so those heads must be MODFLOW's: a looser (relative) tolerance lets cells dry that MODFLOW
// keeps wet. ITER1 bounds MODFLOW's modified incomplete Cholesky iterations; the preconditioners
// here differ, so the bound is at least 1000: it only guards against stagnation, and a solve that
// reaches it hands its heads on to the next outer iteration, as MODFLOW's does.
InnerClosure FlowSolution::innerClosure(const PcgInput& pcg) {
    return {pcg.hclose, pcg.rclose, std::max(pcg.iter1, 1000)};
}

void FlowSolution::solveStep(bool transient, StepResult& result) {
    const double damping = transient ? pcg_.dampTransient : pcg_.damp;
    for (int iteration = 1; iteration <= pcg_.mxiter; ++iteration) {
        result.iterations = iteration;
        if (conductance_.dryOut(state_, iteration, result.dried)) {
            activeCellsChanged_ = true;
        }
        equations_.reset(state_.cells());
        conductance_.formulate(state_, equations_);
        for (FlowPackage* package : packages_) {
            package->formulate(state_, equations_);
        }
        const double largestResidual = handOverSystem();
        result.maxResidual = largestResidual;
        if (!std::isfinite(largestResidual)) {
            result.failure =
                "the residual is not finite in outer iteration " + std::to_string(iteration);
            return;
        }
        const InnerClosure closure = innerClosure(pcg_);
        const LinearSolveResult solved = solver_.solveRows(closure, activeCellsChanged_);
        activeCellsChanged_ = false;
        result.linearIterations += solved.iterations;
        // A solve that reached its limit hands on its heads, as MODFLOW's does; the list file
        // says so, since a step that then fails to converge needs the reason.
        if (!solved.converged && solved.failure.empty()) {
            ++result.innerLimitReached;
            result.innerLimit = closure.maxIterations;
        }
        if (!solved.failure.empty()) {
            result.failure = "the linear solver failed in outer iteration " +
                             std::to_string(iteration) + ": " + solved.failure;
            return;
        }
        const double largestChange = applyChange(damping);
        result.maxHeadChange = largestChange;
        if (!std::isfinite(largestChange)) {
            result.failure =
                "the head change is not finite in outer iteration " + std::to_string(iteration);
            return;
        }
        if (std::fabs(largestChange) <= pcg_.hclose && std::fabs(largestResidual) <= pcg_.rclose) {
            result.converged = true;
            return;
        }
    }
}

// Adds the damped change to the variable-head cells; gives the largest change (signed), NaN when
// one is not finite (0 * x is NaN for an infinite or NaN x).
double FlowSolution::applyChange(double damping) {
    double largest = 0.0;
    double finiteGuard = 0.0;
    solver_.visitSolution([&](std::size_t first, const double* change, std::size_t count) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t c = first + n;
            if (state_.ibound[c] > 0) {
                const double dh = change[n];
                if (std::fabs(dh) > std::fabs(largest)) {
                    largest = dh;
                }
                finiteGuard += 0.0 * dh;
                state_.head[c] += damping * dh;
            }
        }
    });
    return largest + finiteGuard;
}

// Forms the system for the head change and the residual Σ C (h_n - h) + HCOF h - RHS of every
// variable-head cell of the rows this process solves for and hands them to the solver in blocks
// of rows (the whole matrix is never held here); gives the residual of largest magnitude over
// all processes, NaN if one is not finite.
double FlowSolution::handOverSystem() {
    const int nrow = state_.nrow();
    const int ncol = state_.ncol();
    const std::size_t columns = static_cast<std::size_t>(ncol);
    // Blocks of about 64k cells: large enough for few calls, small enough to stay in cache.
    const int blockRows = std::max(1, std::min(nrow, static_cast<int>(65536 / columns)));
    const std::size_t blockCells = static_cast<std::size_t>(blockRows) * columns;
    const bool layered = state_.nlay() > 1;
    block_.diagonal.resize(blockCells);
    block_.east.resize(blockCells);
    block_.south.resize(blockCells);
    block_.down.resize(layered ? blockCells : 0);
    block_.rhs.resize(blockCells);
    solver_.begin(state_.nlay(), nrow, ncol);
    const auto [firstRow, endRow] = solver_.heldRows(nrow);
    double largest = 0.0;
    double finiteGuard = 0.0;
    for (int k = 0; k < state_.nlay(); ++k) {
        for (int i0 = firstRow; i0 < endRow; i0 += blockRows) {
            const int rows = std::min(blockRows, endRow - i0);
            const std::size_t first = state_.index(k, i0, 0);
            const std::size_t count = static_cast<std::size_t>(rows) * columns;
            for (std::size_t n = 0; n < count; ++n) {
                const double r = formCell(first + n, n);
                if (std::fabs(r) > std::fabs(largest)) {
                    largest = r;
                }
                finiteGuard += 0.0 * r;
            }
            solver_.setRows({k, i0, rows, block_.diagonal.data(), block_.east.data(),
                             block_.south.data(), layered ? block_.down.data() : nullptr,
                             block_.rhs.data()});
        }
    }
    return solver_.largestEverywhere(largest + finiteGuard);
}

// Puts cell c's row of the system at place n of the block; gives its residual.
double FlowSolution::formCell(std::size_t c, std::size_t n) {
    const std::size_t ncol = static_cast<std::size_t>(state_.ncol());
    const std::size_t layer = state_.layerCells();
    const std::vector<std::int8_t>& ibound = state_.ibound;
    const std::vector<double>& head = state_.head;
    block_.east[n] = 0.0;
    block_.south[n] = 0.0;
    if (!block_.down.empty()) {
        block_.down[n] = 0.0;
    }
    if (ibound[c] <= 0) {
        block_.diagonal[n] = 1.0;
        block_.rhs[n] = 0.0;
        return 0.0;
    }
    double sum = 0.0;
    double flow = 0.0;
    conductance_.forEachNeighbour(state_, c, [&](std::size_t m, double conductance) {
        if (conductance > 0.0 && ibound[m] != 0) {
            sum += conductance;
            flow += conductance * (head[m] - head[c]);
        }
    });
    const double hcof = equations_.hcof[c];
    double diagonal = sum - hcof;
    double r = flow + hcof * head[c] - equations_.rhs[c];
    if (diagonal <= 0.0) {
        // A cell without any connection or storage keeps its head.
        diagonal = 1.0;
        r = 0.0;
    }
    block_.diagonal[n] = diagonal;
    const std::size_t inLayer = c % layer;
    if ((inLayer % ncol) + 1 < ncol && ibound[c + 1] > 0) {
        block_.east[n] = -conductance_.east(c);
    }
    if (inLayer / ncol + 1 < static_cast<std::size_t>(state_.nrow()) && ibound[c + ncol] > 0) {
        block_.south[n] = -conductance_.south(c);
    }
    if (!block_.down.empty() && c + layer < state_.cells() && ibound[c + layer] > 0) {
        block_.down[n] = -conductance_.down(c);
    }
    block_.rhs[n] = r;
    return r;
}

void FlowSolution::budget(VolumetricBudget& budget) const {
    budget.startStep();
    for (const FlowPackage* package : packages_) {
        package->budget(state_, budget);
    }
}

} // namespace veldra::engine
