#include "engine/packages/river_package.h"

namespace veldra::engine {

CellTerm RiverPackage::entryTerm(std::size_t cell, const double* values, double head) const {
    const double stage = values[0];
    const double conductance = values[1];
    const double bottom = values[2];
    if (head > bottom) {
        return {cell, -conductance, -conductance * stage};
    }
    return {cell, 0.0, -conductance * (stage - bottom)};
}

// A river bottom above the stage is taken as MODFLOW-2005 takes it (the river then drains the
// aquifer once the head is below the bottom).
std::unique_ptr<FlowPackage> readRiverPackage(PackageFile& file) {
    static const ListLayout layout{"RIV",
                                   "river reach",
                                   "MXACTR",
                                   "IRIVCB",
                                   {"Stage", "Cond", "Rbot"},
                                   [](const ListCell&, std::span<const double> values) {
                                       return negativeValueProblem(values, 1, "Cond");
                                   }};
    return std::make_unique<RiverPackage>(readListPackage(file.in, file.model.dis, layout));
}

} // namespace veldra::engine
