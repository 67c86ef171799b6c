#pragma once

#include "engine/input/list_reader.h"
#include "engine/packages/package_registry.h"

namespace veldra::engine {

// Time-variant specified heads (CHD: Layer Row Column Shead Ehead). At the start of a stress
// period the listed cells become constant-head cells and stay so for the rest of the run; at
// each time step a listed cell's head is Shead + (Ehead - Shead) PERTIM / PERLEN (Ehead in a
// period of zero length). A cell listed more than once takes the sum of its entries' heads, as
// in MODFLOW-2005. The flows of these cells are booked as CONSTANT HEAD, like those of every
// constant-head cell, so the package names no budget row of its own.
class TimeVariantHeadPackage : public FlowPackage {
public:
    explicit TimeVariantHeadPackage(ListInput input) : input_(std::move(input)) {}
    void startStep(const StepTime& time, FlowState& state) override;
    void formulate(const FlowState&, CellEquations&) override {}
    void budget(const FlowState&, VolumetricBudget&) const override {}
    const ListInput& input() const { return input_; }

private:
    void makeConstantHead(FlowState& state) const;

    ListInput input_;
    const StressList* list_ = nullptr;
};

// Reads the CHD file; a cell that is inactive in BAS6's IBOUND is an input error.
std::unique_ptr<FlowPackage> readTimeVariantHeadPackage(PackageFile& file);

} // namespace veldra::engine
