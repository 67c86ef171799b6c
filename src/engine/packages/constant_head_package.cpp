#include "engine/packages/constant_head_package.h"

namespace veldra::engine {

template <class Visit>
void ConstantHeadPackage::forEachFaceFlow(const FlowState& state, std::size_t c,
                                          Visit&& visit) const {
    const std::size_t layer = state.layerCells();
    conductance_.forEachNeighbour(state, c, [&](std::size_t m, double conductance) {
        if (state.ibound[m] <= 0) {
            return;
        }
        // Across a layer boundary the lower cell's head counts as the vertical flow correction
        // sees it, as in the equations.
        if (m + layer == c) {
            visit(conductance * (conductance_.headSeenFromAbove(state, c) - state.head[m]));
        } else if (m == c + layer) {
            visit(conductance * (state.head[c] - conductance_.headSeenFromAbove(state, m)));
        } else {
            visit(conductance * (state.head[c] - state.head[m]));
        }
    });
}

double ConstantHeadPackage::flowOf(const FlowState& state, std::size_t c) const {
    double flow = 0.0;
    forEachFaceFlow(state, c, [&](double faceFlow) { flow += faceFlow; });
    return flow;
}

// MODFLOW books each face of a constant-head cell as IN or OUT on its own.
void ConstantHeadPackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("CONSTANT HEAD");
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] < 0) {
            forEachFaceFlow(state, c, [&](double faceFlow) { row.add(faceFlow); });
        }
    }
}

void ConstantHeadPackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    const int unit = state.model().lpf.ilpfcb;
    if (!sink.saves(unit)) {
        return;
    }
    std::vector<ListedFlow> flows;
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] < 0) {
            flows.push_back({c, flowOf(state, c)});
        }
    }
    sink.constantHeadList(unit, "CONSTANT HEAD", flows);
}

} // namespace veldra::engine
