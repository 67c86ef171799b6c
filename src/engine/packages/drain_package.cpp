/*
 * Drain entries act only while the head is above the drain elevation. `readDrainPackage` reads
 * them through the shared list-package reader with the DRN layout.
 */
#include "engine/packages/drain_package.h"

namespace veldra::engine {

CellTerm DrainPackage::entryTerm(std::size_t cell, const double* values, double head) const {
    const double elevation = values[0];
    const double conductance = values[1];
    if (head > elevation) {
        // Above the elevation the entry returns -Cond and -Cond times the elevation; at or below
        // it, zeros.
        return {cell, -conductance, -conductance * elevation};
    }
    return {cell, 0.0, 0.0};
}

std::unique_ptr<FlowPackage> readDrainPackage(PackageFile& file) {
    static const ListLayout layout{"DRN",
                                   "drain",
                                   "MXACTD",
                                   "IDRNCB",
                                   {"Elevation", "Cond"},
                                   [](const ListCell&, std::span<const double> values) {
                                       // Rejects a negative Cond, the second value of each entry.
                                       return negativeValueProblem(values, 1, "Cond");
                                   }};
    return std::make_unique<DrainPackage>(readListPackage(file.in, file.model.dis, layout));
}

} // namespace veldra::engine
