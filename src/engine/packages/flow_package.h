#pragma once

#include "engine/packages/budget.h"
#include "engine/packages/flow_state.h"

#include <cstddef>
#include <vector>

namespace veldra::engine {

// The per-cell terms of the flow equation Σ C (h_n - h) + HCOF h = RHS that packages add to.
// Single precision, as MODFLOW keeps them: the heads stay double, and the residual is formed
// in double from these.
struct CellEquations {
    std::vector<float> hcof, rhs;

    void reset(std::size_t cells);
};

// One part of the model's physics. Once per outer iteration `formulate` computes the package's
// terms from the current state, keeps them, and adds them to the equations; `budget` adds the
// package's flows to the budget from the same kept terms and the heads at the end of the step.
class FlowPackage {
public:
    virtual ~FlowPackage() = default;
    // Called at the start of each time step (period zero-based).
    virtual void startStep(int period, double stepLength, bool transient) = 0;
    virtual void formulate(const FlowState& state, CellEquations& equations) = 0;
    virtual void budget(const FlowState& state, BudgetTerms& in, BudgetTerms& out) const = 0;
};

// One kept term of a cell: its flow into the aquifer is HCOF h - RHS.
struct CellTerm {
    std::size_t cell = 0;
    double hcof = 0.0, rhs = 0.0;
};

// A package whose terms touch single cells (storage, recharge, wells): it keeps them as a list,
// adds them to the equations, and books their flows under one budget entry.
class CellTermPackage : public FlowPackage {
public:
    explicit CellTermPackage(double BudgetTerms::*entry) : entry_(entry) {}
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState& state, BudgetTerms& in, BudgetTerms& out) const override;
    const std::vector<CellTerm>& terms() const { return terms_; }

protected:
    // Fills `terms` from the current state.
    virtual void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) = 0;

private:
    double BudgetTerms::*entry_;
    std::vector<CellTerm> terms_;
};

// Adds a flow to IN when positive, to OUT when negative.
void addSigned(double flow, double& in, double& out);

} // namespace veldra::engine
