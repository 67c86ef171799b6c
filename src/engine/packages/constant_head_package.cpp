#include "engine/packages/constant_head_package.h"

namespace veldra::engine {

double ConstantHeadPackage::flowOf(const FlowState& state, std::size_t c) const {
    double flow = 0.0;
    conductance_.forEachNeighbour(state, c, [&](std::size_t m, double conductance) {
        if (state.ibound[m] > 0) {
            flow += conductance * (state.head[c] - state.head[m]);
        }
    });
    return flow;
}

void ConstantHeadPackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("CONSTANT HEAD");
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] < 0) {
            row.add(flowOf(state, c));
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
