/*
 * Implements the shared work of packages whose terms sit on single cells: formulate rebuilds the
 * kept term list from computeTerms each outer iteration, and budget and saveCellFlows replay the
 * list from the last formulate with the final heads.
 */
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
        // Zero terms, from entries in cells that take no part, book nothing, though saveCellFlows
        // still lists them with flow 0.
        if (term.hcof != 0.0 || term.rhs != 0.0) {
            row.add(term.hcof * state.head[term.cell] - term.rhs);
        }
    }
}

void CellTermPackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    if (!sink.saves(budgetUnit_)) {
        return;
    }
    std::vector<ListedFlow> flows;
    flows.reserve(terms_.size());
    for (const CellTerm& term : terms_) {
        flows.push_back({term.cell, term.hcof * state.head[term.cell] - term.rhs});
    }
    sink.entryList(budgetUnit_, budgetRow_, flows);
}

} // namespace veldra::engine
