#pragma once

#include "engine/input/list_reader.h"
#include "engine/packages/package_registry.h"

namespace veldra::engine {

// A head-dependent boundary given as a list per stress period (rivers, drains, general heads):
// each entry in a variable-head cell adds one term, computed from its values and the cell's
// current head. Entries in inactive, dry or constant-head cells add a zero term (listed with flow
// 0 in the budget file, as MODFLOW lists them).
class ListPackage : public CellTermPackage {
public:
    ListPackage(const char* budgetRow, ListInput input);
    void startStep(const StepTime& time, FlowState& state) override;
    const ListInput& input() const { return input_; }

protected:
    void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) override;
    // The term of an entry with `values` (in the layout's order) in cell `cell` at head `head`:
    // its flow into the aquifer is hcof h - rhs.
    virtual CellTerm entryTerm(std::size_t cell, const double* values, double head) const = 0;

private:
    ListInput input_;
    const StressList* list_ = nullptr;
};

// Adds what a package's reader found doubtful to the run's warnings, each naming `fileName`; at
// most ten, then one line that counts the rest, so a large model does not flood the list file.
void addWarnings(std::vector<std::string>& warnings, const std::string& fileName,
                 const std::vector<std::string>& found);

// Where an entry's cell is, as messages name it: "layer 1, row 2, column 3".
std::string cellName(const ListCell& cell);

// Refuses a negative value of a list's `value`-th entry value (a conductance), naming it.
std::string negativeValueProblem(std::span<const double> values, std::size_t value,
                                 std::string_view name);

} // namespace veldra::engine
