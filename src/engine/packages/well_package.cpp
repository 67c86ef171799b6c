#include "engine/packages/well_package.h"

namespace veldra::engine {

WellPackage::WellPackage(const WelInput& input)
    : CellTermPackage(&BudgetTerms::wells), input_(input) {}

void WellPackage::startStep(int period, double, bool) {
    wells_ = input_.periods[static_cast<std::size_t>(period)].get();
}

void WellPackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    for (const Well& well : *wells_) {
        const std::size_t c = state.index(well.layer, well.row, well.col);
        if (state.ibound[c] > 0) {
            terms.push_back({c, 0.0, -well.rate});
        }
    }
}

} // namespace veldra::engine
