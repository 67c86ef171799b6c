#pragma once

#include "engine/packages/conductance_package.h"

namespace veldra::engine {

// Constant-head cells: they take no part in the equations (their heads are fixed), and the
// budget books the flow from each of them into its variable-head neighbours, through the
// conductances of the last outer iteration, face by face.
class ConstantHeadPackage : public FlowPackage {
public:
    explicit ConstantHeadPackage(const ConductancePackage& conductance)
        : conductance_(conductance) {}
    void startStep(const StepTime&, FlowState&) override {}
    void formulate(const FlowState&, CellEquations&) override {}
    void budget(const FlowState& state, VolumetricBudget& budget) const override;
    // CONSTANT HEAD: every constant-head cell with its flow (to ILPFCB).
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;

private:
    // Calls visit(flow) for the flow from constant-head cell c into each variable-head
    // neighbour.
    template <class Visit>
    void forEachFaceFlow(const FlowState& state, std::size_t c, Visit&& visit) const;
    // The flow from constant-head cell c into its variable-head neighbours.
    double flowOf(const FlowState& state, std::size_t c) const;

    const ConductancePackage& conductance_;
};

} // namespace veldra::engine
