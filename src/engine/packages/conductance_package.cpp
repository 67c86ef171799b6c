/*
 * Computes the conductances that join cells: horizontal ones within a layer from K, saturated
 * thickness and cell sizes under the layer's averaging rule, and vertical ones between adjacent
 * layers from vertical K and optional confining beds. Connections between confined layers are
 * computed once in the constructor. `formulate` recomputes those that touch a convertible layer
 * from the current heads, then adds the vertical flow correction to the right-hand side. `dryOut`
 * makes convertible cells with no saturated thickness inactive, and `saveCellFlows` turns the
 * stored conductances and heads into face flows for the budget file.
 */
#include "engine/packages/conductance_package.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veldra::engine {

namespace {

// Logarithmic mean; the arithmetic mean when the two are within half a percent.
double logarithmicMean(double a, double b) {
    // The ratio test keeps log(ratio) away from zero. For a = 10 and b = 10.03 the ratio is 1.003,
    // so the arithmetic mean 10.015 is used; b = 20 gives 10 / ln 2 ≈ 14.43.
    const double ratio = b / a;
    if (ratio > 1.005 || ratio < 0.995) {
        return (b - a) / std::log(ratio);
    }
    return 0.5 * (a + b);
}

} // namespace

double horizontalConductance(int averaging, double k1, double k2, double b1, double b2,
                             double length1, double length2, double width) {
    // Averaging 2 takes K logarithmically and the thicknesses arithmetically; a non-positive K on
    // either side cuts the connection.
    if (averaging == 2) {
        if (k1 <= 0.0 || k2 <= 0.0) {
            return 0.0;
        }
        return width * logarithmicMean(k1, k2) * (b1 + b2) / (length1 + length2);
    }
    // The other rules work on transmissivities T = K b, and any value other than 1 or 2 falls
    // through to the harmonic form.
    const double t1 = k1 * b1;
    const double t2 = k2 * b2;
    if (t1 <= 0.0 || t2 <= 0.0) {
        return 0.0;
    }
    if (averaging == 1) {
        return 2.0 * width * logarithmicMean(t1, t2) / (length1 + length2);
    }
    // This is the distance-weighted harmonic mean. With T1 = 10, T2 = 40, both lengths 100 and
    // width 50: 2·10·40·50 / (10·100 + 40·100) = 40000 / 5000 = 8.
    return 2.0 * t1 * t2 * width / (t1 * length2 + t2 * length1);
}

ConductancePackage::ConductancePackage(const FlowState& state) : lpf_(state.model().lpf) {
    const std::size_t cells = state.cells();
    east_.assign(cells, 0.0);
    south_.assign(cells, 0.0);
    // The vertical arrays exist only with more than one layer; `down()` returns 0 when they are
    // empty.
    if (state.nlay() > 1) {
        down_.assign(cells, 0.0);
        verticalK_.resize(cells);
        for (std::size_t c = 0; c < cells; ++c) {
            const std::size_t k = state.layerOf(c);
            // With LAYVKA 0, VKA is the vertical K itself. Otherwise VKA is the ratio HK/VK, so K
            // = HK / VKA, and a zero ratio gives 0, which later leaves the vertical connection at
            // 0.
            verticalK_[c] = static_cast<float>(
                lpf_.layvka[k] == 0 ? lpf_.vka[c]
                                    : (lpf_.vka[c] != 0.0 ? lpf_.hk[c] / lpf_.vka[c] : 0.0));
        }
    }
    // Only head-independent conductances are fixed here. Convertible layers, and any vertical pair
    // touching one, wait for `formulate`, which has current heads.
    for (int k = 0; k < state.nlay(); ++k) {
        if (!state.convertible(k)) {
            computeHorizontal(state, k);
        }
    }
    for (int k = 0; k + 1 < state.nlay(); ++k) {
        if (!state.convertible(k) && !state.convertible(k + 1)) {
            computeVertical(state, k);
        }
    }
}

bool ConductancePackage::dryOut(FlowState& state, int iteration,
                                std::vector<DryCell>& dried) const {
    bool any = false;
    for (int k = 0; k < state.nlay(); ++k) {
        if (!state.convertible(k)) {
            continue;
        }
        for (std::size_t n = 0; n < state.layerCells(); ++n) {
            const std::size_t c = k * state.layerCells() + n;
            // A cell stays wet while its head, capped at its top, lies above its bottom. For
            // example, bottom 10 and head 9.8 give -0.2, so the cell dries.
            if (state.ibound[c] == 0 ||
                std::min(state.head[c], state.top(c)) - state.bottom(c) > 0.0) {
                continue;
            }
            const int row = static_cast<int>(n) / state.ncol();
            const int col = static_cast<int>(n) % state.ncol();
            if (state.ibound[c] < 0) {
                // A constant-head cell going dry ends the run, reported with one-based layer, row
                // and column.
                throw SimulationError("the constant-head cell at layer " + std::to_string(k + 1) +
                                      ", row " + std::to_string(row + 1) + ", column " +
                                      std::to_string(col + 1) + " went dry");
            }
            // With ibound 0 the cell is skipped by every later conductance and correction, and
            // since nothing rewets it, it keeps HDRY from now on.
            state.ibound[c] = 0;
            state.head[c] = lpf_.hdry;
            dried.push_back({k, row, col, iteration});
            any = true;
        }
    }
    return any;
}

void ConductancePackage::formulate(const FlowState& state, CellEquations& equations) {
    // This runs on every call because a convertible cell's thickness follows the current head;
    // confined connections keep the constructor's values.
    for (int k = 0; k < state.nlay(); ++k) {
        if (state.convertible(k)) {
            computeHorizontal(state, k);
        }
    }
    for (int k = 0; k + 1 < state.nlay(); ++k) {
        if (state.convertible(k) || state.convertible(k + 1)) {
            computeVertical(state, k);
        }
    }
    if (!lpf_.noVfc) {
        addVerticalFlowCorrection(state, equations);
    }
}

void ConductancePackage::computeHorizontal(const FlowState& state, int k) {
    const DisInput& dis = state.dis();
    const auto layer = static_cast<std::size_t>(k);
    const int averaging = lpf_.layavg[layer];
    const int nrow = state.nrow();
    const int ncol = state.ncol();
    for (int i = 0; i < nrow; ++i) {
        for (int j = 0; j < ncol; ++j) {
            const std::size_t c = state.index(k, i, j);
            // Both faces are reset first, so a cell that became inactive since the last call keeps
            // no stale conductance.
            east_[c] = 0.0;
            south_[c] = 0.0;
            if (state.ibound[c] == 0) {
                continue;
            }
            const double b1 = state.saturatedThickness(c);
            // The j + 1 < ncol guard keeps c + 1 on the same row instead of wrapping into the next
            // one.
            if (j + 1 < ncol && state.ibound[c + 1] != 0) {
                east_[c] = static_cast<float>(horizontalConductance(
                    averaging, lpf_.hk[c], lpf_.hk[c + 1], b1, state.saturatedThickness(c + 1),
                    dis.delr[static_cast<std::size_t>(j)],
                    dis.delr[static_cast<std::size_t>(j + 1)],
                    dis.delc[static_cast<std::size_t>(i)]));
            }
            // One row further on is c + ncol. Southward, K is scaled by the anisotropy, DELC gives
            // the lengths and DELR the width.
            const std::size_t s = c + static_cast<std::size_t>(ncol);
            if (i + 1 < nrow && state.ibound[s] != 0) {
                south_[c] = static_cast<float>(horizontalConductance(
                    averaging, lpf_.hk[c] * lpf_.anisotropy(c, layer),
                    lpf_.hk[s] * lpf_.anisotropy(s, layer), b1, state.saturatedThickness(s),
                    dis.delc[static_cast<std::size_t>(i)],
                    dis.delc[static_cast<std::size_t>(i + 1)],
                    dis.delr[static_cast<std::size_t>(j)]));
            }
        }
    }
}

// CV = A / (B1 + bed + B2) between layer k and k+1, Bx half a cell's thickness over its vertical
// K; the upper cell's thickness follows its head when it is convertible (not with CONSTANTCV),
// and B2 is 0 while a convertible lower cell's head is below its top (not with NOCVCORRECTION).
void ConductancePackage::computeVertical(const FlowState& state, int k) {
    const DisInput& dis = state.dis();
    // CONSTANTCV keeps the upper thickness at its full cell height and also turns off the
    // lower-cell correction below.
    const bool upperConvertible = state.convertible(k) && !lpf_.constantCv;
    const bool lowerCorrected =
        state.convertible(k + 1) && !lpf_.noCvCorrection && !lpf_.constantCv;
    const bool bed = dis.laycbd[static_cast<std::size_t>(k)] != 0;
    for (std::size_t n = 0; n < state.layerCells(); ++n) {
        const std::size_t c1 = k * state.layerCells() + n;
        const std::size_t c2 = c1 + state.layerCells();
        down_[c1] = 0.0;
        if (state.ibound[c1] == 0 || state.ibound[c2] == 0 || verticalK_[c1] <= 0.0 ||
            verticalK_[c2] <= 0.0) {
            continue;
        }
        const double top1 =
            upperConvertible ? std::min(state.head[c1], state.top(c1)) : state.top(c1);
        // Each half-cell resistance is half its thickness over its vertical K; a convertible upper
        // cell with head 45 under top 50 and bottom 40 with Kv 2 gives (45 - 40) · 0.5 / 2 = 1.25.
        const double b1 = (top1 - state.bottom(c1)) * 0.5 / verticalK_[c1];
        double b2 = (state.top(c2) - state.bottom(c2)) * 0.5 / verticalK_[c2];
        // While a corrected lower cell's head is below its top, the lower half adds no resistance.
        if (lowerCorrected && state.head[c2] < state.top(c2)) {
            b2 = 0.0;
        }
        double bedResistance = 0.0;
        if (bed) {
            // A non-positive bed conductivity leaves the pair disconnected, with `down_` already
            // reset to 0.
            if (lpf_.vkcb[c1] <= 0.0) {
                continue;
            }
            // The bed's resistance is its thickness, from this cell's bottom to the confining
            // bottom, over VKCB.
            bedResistance = (state.bottom(c1) - dis.confiningBottom[c1]) / lpf_.vkcb[c1];
        }
        const double resistance = b1 + bedResistance + b2;
        // CV is the area over the summed resistance; for example, area 100 over 2.5 + 0 + 2.5
        // gives 20.
        down_[c1] = resistance > 0.0 ? static_cast<float>(state.area(c1) / resistance) : 0.0F;
    }
}

// Flow from above into a convertible cell whose head is below its top is limited to what a free
// surface at the top admits: the cell gets RHS += CV (TOP - h), the cell above RHS -= the same.
void ConductancePackage::addVerticalFlowCorrection(const FlowState& state,
                                                   CellEquations& equations) const {
    for (int k = 1; k < state.nlay(); ++k) {
        if (!state.convertible(k)) {
            continue;
        }
        for (std::size_t n = 0; n < state.layerCells(); ++n) {
            const std::size_t c = k * state.layerCells() + n;
            const std::size_t above = c - state.layerCells();
            // Only active pairs whose lower head lies below its top are corrected.
            if (state.ibound[c] == 0 || state.ibound[above] == 0 || state.head[c] >= state.top(c)) {
                continue;
            }
            const double correction = down_[above] * (state.top(c) - state.head[c]);
            // Each side changes only if it is variable-head. For example, CV 20, top 50 and head
            // 48 add 40 to the lower cell and take 40 from the upper one.
            if (state.ibound[c] > 0) {
                equations.rhs[c] += correction;
            }
            if (state.ibound[above] > 0) {
                equations.rhs[above] -= correction;
            }
        }
    }
}

double ConductancePackage::headSeenFromAbove(const FlowState& state, std::size_t c) const {
    const double head = state.head[c];
    if (lpf_.noVfc || !state.convertible(static_cast<int>(state.layerOf(c)))) {
        return head;
    }
    // A head of 48 under a top of 50 counts as 50, the same free surface
    // `addVerticalFlowCorrection` assumes.
    return std::max(head, state.top(c));
}

void ConductancePackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    const int unit = lpf_.ilpfcb;
    if (!sink.saves(unit)) {
        return;
    }
    // A face carries flow only if at least one side is variable-head, so faces between two
    // constant-head or inactive cells report 0.
    const auto exchanges = [&](std::size_t c, std::size_t m) {
        return state.ibound[c] > 0 || state.ibound[m] > 0;
    };
    const std::size_t ncol = static_cast<std::size_t>(state.ncol());
    const std::size_t layer = state.layerCells();
    // One buffer is reused for all three terms; each pass overwrites every cell before handing it
    // to the sink.
    std::vector<float> flows(state.cells());
    const auto save = [&](const char* text, std::size_t offset,
                          const std::vector<float>& conductance, auto&& neighbourHead,
                          auto&& hasNeighbour) {
        for (std::size_t c = 0; c < state.cells(); ++c) {
            flows[c] = 0.0F;
            // `hasNeighbour` is tested first, so `exchanges` never reads past the grid edge.
            if (hasNeighbour(c) && exchanges(c, c + offset)) {
                // Flow is conductance times the head drop towards the neighbour, so a positive
                // value leaves c eastward, southward or downward.
                flows[c] = static_cast<float>(conductance[c] *
                                              (state.head[c] - neighbourHead(c + offset)));
            }
        }
        sink.cellArray(unit, text, flows);
    };
    const auto plainHead = [&](std::size_t m) { return state.head[m]; };
    if (state.ncol() > 1) {
        save("FLOW RIGHT FACE ", 1, east_, plainHead,
             [&](std::size_t c) { return (c % ncol) + 1 < ncol; });
    }
    if (state.nrow() > 1) {
        save("FLOW FRONT FACE ", ncol, south_, plainHead, [&](std::size_t c) {
            // (c % layer) / ncol is the row within the cell's layer.
            return (c % layer) / ncol + 1 < static_cast<std::size_t>(state.nrow());
        });
    }
    if (state.nlay() > 1) {
        // The lower cell's head is taken as `headSeenFromAbove` gives it, matching the equations.
        save(
            "FLOW LOWER FACE ", layer, down_,
            [&](std::size_t m) { return headSeenFromAbove(state, m); },
            [&](std::size_t c) {
                return state.layerOf(c) + 1 < static_cast<std::size_t>(state.nlay());
            });
    }
}

} // namespace veldra::engine
