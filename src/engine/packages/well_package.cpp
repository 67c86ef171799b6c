/*
 * Applies the wells of the current stress period as fixed-rate cell terms. startStep selects the
 * period's list, and computeTerms then reads it.
 */
#include "engine/packages/well_package.h"

namespace veldra::engine {

WellPackage::WellPackage(ListInput input)
    : CellTermPackage("WELLS", input.budgetUnit), input_(std::move(input)) {}

void WellPackage::startStep(const StepTime& time, FlowState&) {
    wells_ = input_.periods[static_cast<std::size_t>(time.period)].get();
}

void WellPackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    for (std::size_t n = 0; n < wells_->size(); ++n) {
        const ListCell& well = wells_->cells[n];
        const std::size_t c = state.index(well.layer, well.row, well.col);
        // With HCOF 0 and RHS -Q, the flow hcof × h - rhs is Q itself. A cell that is not
        // variable-head still gets a term, with RHS 0.
        terms.push_back({c, 0.0, state.ibound[c] > 0 ? -wells_->value(n, 0) : 0.0});
    }
}

std::unique_ptr<FlowPackage> readWellPackage(PackageFile& file) {
    static const ListLayout layout{"WEL", "well", "MXACTW", "IWELCB", {"Q"}};
    return std::make_unique<WellPackage>(readListPackage(file.in, file.model.dis, layout));
}

} // namespace veldra::engine
