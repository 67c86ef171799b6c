#pragma once

#include "engine/packages/flow_package.h"

namespace veldra::engine {

// Storage in transient steps. Confined: S = Ss (TOP - BOT) A (Ss A with STORAGECOEFFICIENT),
// HCOF -= S/Δt, RHS -= S/Δt h_old. Convertible: S1 = Ss (TOP - BOT) A above the top, S2 = Sy A
// below it, chosen by the old head for the old part and by the current head for the new part:
// HCOF -= S_new/Δt, RHS -= S_old/Δt (h_old - TOP) + S_new/Δt TOP. Steady steps have none.
// A term is a few operations on arrays the package holds anyway, so terms are not kept: the
// budget computes them again from the heads at the end of the step (the heads MODFLOW's budget
// chooses S_new by).
class StoragePackage : public FlowPackage {
public:
    explicit StoragePackage(const FlowState& state);
    void startStep(const StepTime& time, FlowState& state) override;
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState& state, VolumetricBudget& budget) const override;
    // STORAGE for every cell, in transient steps only (to ILPFCB).
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;

private:
    // The term of a variable-head cell from the current and old heads.
    CellTerm termOf(const FlowState& state, std::size_t c) const;

    // S1 and S2 per cell in single precision, as MODFLOW keeps them; empty without transient
    // periods.
    std::vector<float> confined_, yield_;
    double stepLength_ = 0.0;
    bool transient_ = false;
};

} // namespace veldra::engine
