/*
 * Gives list packages their per-period term computation and holds the message helpers their
 * readers share.
 */
#include "engine/packages/list_package.h"

#include "model/number_format.h"

namespace veldra::engine {

ListPackage::ListPackage(const char* budgetRow, ListInput input)
    : CellTermPackage(budgetRow, input.budgetUnit), input_(std::move(input)) {}

void ListPackage::startStep(const StepTime& time, FlowState&) {
    // The list is taken up once per step; every computeTerms of the step reads it.
    list_ = input_.periods[static_cast<std::size_t>(time.period)].get();
}

void ListPackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    for (std::size_t n = 0; n < list_->size(); ++n) {
        const ListCell& entry = list_->cells[n];
        const std::size_t c = state.index(entry.layer, entry.row, entry.col);
        // Each entry's values start at n times the list's width, in the layout's order; the term
        // list keeps the input's order, one term per entry.
        terms.push_back(state.ibound[c] > 0
                            ? entryTerm(c, &list_->values[n * list_->width], state.head[c])
                            : CellTerm{c, 0.0, 0.0});
    }
}

void addWarnings(std::vector<std::string>& warnings, const std::string& fileName,
                 const std::vector<std::string>& found) {
    const std::size_t shown = 10;
    for (std::size_t n = 0; n < found.size() && n < shown; ++n) {
        warnings.push_back(fileName + ": " + found[n]);
    }
    if (found.size() > shown) {
        // Example: 13 found gives ten lines and then "3 more warnings like these".
        warnings.push_back(fileName + ": " + std::to_string(found.size() - shown) +
                           " more warnings like these");
    }
}

std::string cellName(const ListCell& cell) {
    return "layer " + std::to_string(cell.layer + 1) + ", row " + std::to_string(cell.row + 1) +
           ", column " + std::to_string(cell.col + 1);
}

std::string negativeValueProblem(std::span<const double> values, std::size_t value,
                                 std::string_view name) {
    if (values[value] < 0.0) {
        return "a negative " + std::string(name) + " (" + formatG(values[value]) + ")";
    }
    return {};
}

} // namespace veldra::engine
