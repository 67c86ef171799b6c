#include "engine/packages/flow_package.h"

#include <algorithm>

namespace veldra::engine {

void CellEquations::reset(std::size_t cells) {
    hcof.assign(cells, 0.0F);
    rhs.assign(cells, 0.0F);
}

void addSigned(double flow, double& in, double& out) {
    if (flow > 0.0) {
        in += flow;
    } else {
        out -= flow;
    }
}

void CellTermPackage::formulate(const FlowState& state, CellEquations& equations) {
    terms_.clear();
    computeTerms(state, terms_);
    for (const CellTerm& term : terms_) {
        equations.hcof[term.cell] += term.hcof;
        equations.rhs[term.cell] += term.rhs;
    }
}

void CellTermPackage::budget(const FlowState& state, BudgetTerms& in, BudgetTerms& out) const {
    for (const CellTerm& term : terms_) {
        addSigned(term.hcof * state.head[term.cell] - term.rhs, in.*entry_, out.*entry_);
    }
}

} // namespace veldra::engine
