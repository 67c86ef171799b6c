#include "engine/packages/well_package.h"

namespace veldra::engine {

WellPackage::WellPackage(WelInput input) : CellTermPackage("WELLS"), input_(std::move(input)) {}

void WellPackage::startStep(const StepTime& time, FlowState&) {
    wells_ = input_.periods[static_cast<std::size_t>(time.period)].get();
}

void WellPackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    for (const Well& well : *wells_) {
        const std::size_t c = state.index(well.layer, well.row, well.col);
        if (state.ibound[c] > 0) {
            terms.push_back({c, 0.0, -well.rate});
        }
    }
}

std::unique_ptr<FlowPackage> readWellPackage(PackageFile& file) {
    return std::make_unique<WellPackage>(readWel(file.in, file.model.dis));
}

} // namespace veldra::engine
