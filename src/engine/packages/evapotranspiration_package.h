#pragma once

#include "engine/input/evt_reader.h"
#include "engine/packages/package_registry.h"

#include <optional>

namespace veldra::engine {

// Evapotranspiration per column from one cell: NEVTOP 1 the top layer's, 2 the layer IEVT names,
// 3 the highest cell whose IBOUND is not 0; only a variable-head cell loses water. With C =
// EVTR A, the loss is C while h >= SURF, none once SURF - h >= EXDP, and C (1 - (SURF - h) /
// EXDP) in between (HCOF -= C / EXDP, RHS += C - C SURF / EXDP). The cells are chosen again each
// outer iteration and for the budget, which books the loss at the final heads as "ET".
class EvapotranspirationPackage : public FlowPackage {
public:
    explicit EvapotranspirationPackage(EvtInput input) : input_(std::move(input)) {}
    void startStep(const StepTime& time, FlowState& state) override;
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState& state, VolumetricBudget& budget) const override;
    // One value per column, in the layer of the column's candidate cell (NEVTOP 1: none given,
    // the top layer).
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;
    const EvtInput& input() const { return input_; }

    // The term of the column's cell, or nothing when no cell of the column loses water now.
    struct Term {
        std::size_t cell = 0;
        double hcof = 0.0, rhs = 0.0;
    };
    std::optional<Term> columnTerm(const FlowState& state, std::size_t column) const;

private:
    // The cell the option names for the column, whatever its IBOUND: NEVTOP 3 the highest cell
    // whose IBOUND is not 0, or the top one when there is none.
    std::size_t candidateCell(const FlowState& state, std::size_t column) const;
    std::optional<std::size_t> receivingCell(const FlowState& state, std::size_t column) const;

    EvtInput input_;
    const EvtPeriod* period_ = nullptr;
};

// Reads the EVT file.
std::unique_ptr<FlowPackage> readEvapotranspirationPackage(PackageFile& file);

} // namespace veldra::engine
