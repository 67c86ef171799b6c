#pragma once

#include "engine/input/rch_reader.h"
#include "engine/packages/package_registry.h"

#include <optional>

namespace veldra::engine {

// Recharge R A per column (RHS -= R A) into one cell: NRCHOP 1 the top layer's cell, 2 the cell
// of the layer IRCH names, 3 the highest cell whose IBOUND is not 0; only a variable-head cell
// takes it (under option 3 a constant-head cell on top takes none). The receiving cells are
// chosen again each outer iteration, since cells may go dry, and again for the budget: IBOUND
// does not change between the last outer iteration and the budget, so these are the same
// cells, and nothing is kept per column.
class RechargePackage : public FlowPackage {
public:
    explicit RechargePackage(RchInput input);
    void startStep(const StepTime& time, FlowState& state) override;
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState& state, VolumetricBudget& budget) const override;
    // RECHARGE per column, in the layer that received it (to IRCHCB): the top layer under
    // NRCHOP 1; the IRCH layer under 2; under 3 the receiving cell's layer, or layer 1 where no
    // cell received any.
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;

private:
    std::optional<std::size_t> receivingCell(const FlowState& state, std::size_t column) const;
    double flux(const FlowState& state, std::size_t cell) const;

    RchInput input_;
    const RchPeriod* period_ = nullptr;
};

// Reads the RCH file.
std::unique_ptr<FlowPackage> readRechargePackage(PackageFile& file);

} // namespace veldra::engine
