#pragma once

// How to add a package (RIV, DRN, GHB, EVT, CHD, ...):
//  1. Reader in engine/input/: `XxxInput readXxx(TextFile&, ...)` with its input struct in its
//     own header. Free-format values come from free_format.h, layer arrays from ArrayReader.
//     A list package needs no reader of its own: readListPackage (list_reader.h) with a
//     ListLayout naming its values (see well_package.cpp).
//  2. Object in engine/packages/: a class derived from FlowPackage (or from CellTermPackage for
//     terms on single cells) that holds its input, plus a function
//     `std::unique_ptr<FlowPackage> readXxxPackage(PackageFile&)` that reads the file and makes
//     the object.
//  3. One line in the table of package_registry.cpp (its place in the table is its place in the
//     budget) and the include of the object's header.
// Nothing else changes: the solution formulates and books every registered package in table
// order, and the list file prints whatever rows the packages name.

#include "engine/packages/budget.h"
#include "engine/packages/cell_flows.h"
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

// The time step about to be solved.
struct StepTime {
    int period = 0;            // zero-based
    int step = 0;              // zero-based, within the period
    double length = 0.0;       // of the step
    double periodTime = 0.0;   // from the period's start to the end of the step (PERTIM)
    double periodLength = 0.0; // PERLEN
    bool transient = false;
};

// One part of the model's physics. At the start of each time step `startStep` takes up the
// period's input; it may change the state (a constant-head package sets IBOUND and heads). Once per
// outer iteration `formulate` computes the package's terms from the current heads, keeps what its
// budget needs, and adds them to the equations: a term in cell c adds to hcof[c] and rhs[c] so that
// the package's flow into the aquifer is HCOF h - RHS (a known inflow Q is rhs -= Q; a
// head-dependent one C (H - h) is hcof -= C, rhs -= C H). Only variable-head cells (state.ibound >
// 0) take terms. After the last outer iteration `budget` books the package's flows, from the same
// terms and the final heads, in rows it names as MODFLOW prints them (budget.row("RIVER
// LEAKAGE").add(flow), positive into the aquifer). When OC saves the step's budget,
// `saveCellFlows` hands the same flows cell by cell to the budget file, one call per term, to the
// package's budget unit (IxxCB; nothing when the sink does not save that unit); a package without
// terms of its own leaves it empty.
class FlowPackage {
public:
    virtual ~FlowPackage() = default;
    virtual void startStep(const StepTime& time, FlowState& state) = 0;
    virtual void formulate(const FlowState& state, CellEquations& equations) = 0;
    virtual void budget(const FlowState& state, VolumetricBudget& budget) const = 0;
    virtual void saveCellFlows(const FlowState&, CellFlowSink&) const {}
};

// One kept term of a cell: its flow into the aquifer is HCOF h - RHS.
struct CellTerm {
    std::size_t cell = 0;
    double hcof = 0.0, rhs = 0.0;
};

// A package whose terms touch single cells (wells, rivers, drains, ...): it keeps them as a
// list, adds them to the equations, books their flows in one budget row, and saves them as a
// list to its budget unit.
class CellTermPackage : public FlowPackage {
public:
    // `budgetRow` is the row's name as MODFLOW prints it; it must outlive the package.
    // `budgetUnit` is the package's IxxCB (0 or less: its flows are not saved cell by cell).
    explicit CellTermPackage(const char* budgetRow, int budgetUnit = 0)
        : budgetRow_(budgetRow), budgetUnit_(budgetUnit) {}
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState& state, VolumetricBudget& budget) const override;
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;
    const std::vector<CellTerm>& terms() const { return terms_; }

protected:
    // Fills `terms` from the current state: one term per entry of the period's list, in the
    // order read. An entry whose cell takes no part (inactive, dry, constant head) gets a zero
    // term, {cell, 0, 0}: it changes no equation and books nothing, but the budget file lists
    // it with flow 0, as MODFLOW's does.
    virtual void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) = 0;

private:
    const char* budgetRow_;
    int budgetUnit_;
    std::vector<CellTerm> terms_;
};

} // namespace veldra::engine
