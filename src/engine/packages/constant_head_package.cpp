#include "engine/packages/constant_head_package.h"

namespace veldra::engine {

void ConstantHeadPackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("CONSTANT HEAD");
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] >= 0) {
            continue;
        }
        double flow = 0.0;
        conductance_.forEachNeighbour(state, c, [&](std::size_t m, double conductance) {
            if (state.ibound[m] > 0) {
                flow += conductance * (state.head[c] - state.head[m]);
            }
        });
        row.add(flow);
    }
}

} // namespace veldra::engine
