#pragma once

#include "engine/packages/conductance_package.h"

namespace veldra::engine {

// Constant-head cells: they take no part in the equations (their heads are fixed), and the
// budget books the flow from each of them into its variable-head neighbours, through the
// conductances of the last outer iteration.
class ConstantHeadPackage : public FlowPackage {
public:
    explicit ConstantHeadPackage(const ConductancePackage& conductance)
        : conductance_(conductance) {}
    void startStep(const StepTime&, FlowState&) override {}
    void formulate(const FlowState&, CellEquations&) override {}
    void budget(const FlowState& state, VolumetricBudget& budget) const override;

private:
    const ConductancePackage& conductance_;
};

} // namespace veldra::engine
