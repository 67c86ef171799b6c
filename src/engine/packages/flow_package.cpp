#include "engine/packages/flow_package.h"

namespace veldra::engine {

void CellEquations::reset(std::size_t cells) {
    hcof.assign(cells, 0.0F);
    rhs.assign(cells, 0.0F);
}

void CellTermPackage::formulate(const FlowState& state, CellEquations& equations) {
    terms_.clear();
    computeTerms(state, terms_);
    for (const CellTerm& term : terms_) {
        equations.hcof[term.cell] += term.hcof;
        equations.rhs[term.cell] += term.rhs;
    }
}

void CellTermPackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row(budgetRow_);
    for (const CellTerm& term : terms_) {
        row.add(term.hcof * state.head[term.cell] - term.rhs);
    }
}

} // namespace veldra::engine
