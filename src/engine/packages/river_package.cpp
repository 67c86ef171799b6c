/*
 * Turns each river reach of the current stress list into a cell term built from its Stage, Cond
 * and Rbot and from the cell's head. It reads the RIV file through the shared list reader, with a
 * check that refuses a negative Cond. After reading, each distinct period list is scanned for
 * reaches whose bottom lies above their stage, and these are added as warnings for the package
 * file.
 */
#include "engine/packages/river_package.h"

#include "model/number_format.h"

namespace veldra::engine {

CellTerm RiverPackage::entryTerm(std::size_t cell, const double* values, double head) const {
    const double stage = values[0];
    const double conductance = values[1];
    const double bottom = values[2];
    // Example: with Stage 10, Cond 2 and Rbot 5, a head of 7 gives HCOF -2 and RHS -20 (a flow of
    // 2 × 3 = 6). A head of 4 gives HCOF 0 and RHS -10, a fixed inflow of 10.
    if (head > bottom) {
        return {cell, -conductance, -conductance * stage};
    }
    return {cell, 0.0, -conductance * (stage - bottom)};
}

namespace {

// A river bottom above the stage is taken as MODFLOW-2005 takes it, silently there: the river then
// drains the aquifer once the head is below the bottom. Likely a mistake, so it is a warning.
std::vector<std::string> bottomsAboveStage(const ListInput& input) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < input.periods.size(); ++p) {
        // A period whose list is the same object as the previous period's is skipped, so a reused
        // list is reported once, under the first period that holds it.
        if (p > 0 && input.periods[p] == input.periods[p - 1]) {
            continue;
        }
        const StressList& list = *input.periods[p];
        for (std::size_t n = 0; n < list.size(); ++n) {
            if (list.value(n, 2) > list.value(n, 0)) {
                found.push_back("stress period " + std::to_string(p + 1) + ": the river reach at " +
                                cellName(list.cells[n]) + " has Rbot " + formatG(list.value(n, 2)) +
                                " above its stage " + formatG(list.value(n, 0)) +
                                "; below Rbot it takes Cond (Stage - Rbot) out of the aquifer, as "
                                "in MODFLOW-2005");
            }
        }
    }
    return found;
}

} // namespace

std::unique_ptr<FlowPackage> readRiverPackage(PackageFile& file) {
    static const ListLayout layout{"RIV",
                                   "river reach",
                                   "MXACTR",
                                   "IRIVCB",
                                   {"Stage", "Cond", "Rbot"},
                                   [](const ListCell&, std::span<const double> values) {
                                       // Index 1 is Cond in the layout's value order Stage, Cond,
                                       // Rbot; a negative value there is reported as a problem of
                                       // that entry.
                                       return negativeValueProblem(values, 1, "Cond");
                                   }};
    ListInput input = readListPackage(file.in, file.model.dis, layout);
    addWarnings(file.warnings, file.in.name(), bottomsAboveStage(input));
    return std::make_unique<RiverPackage>(std::move(input));
}

} // namespace veldra::engine
