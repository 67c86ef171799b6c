/*
 * Turns each general-head entry into a head-dependent term and reads the GHB list, refusing
 * negative conductances.
 */
#include "engine/packages/general_head_package.h"

namespace veldra::engine {

CellTerm GeneralHeadPackage::entryTerm(std::size_t cell, const double* values, double) const {
    const double boundaryHead = values[0];
    const double conductance = values[1];
    // HCOF -C and RHS -C Bhead give C (Bhead - h); e.g. C 2, Bhead 10, h 7: -14 + 20 = 6 into the
    // aquifer.
    return {cell, -conductance, -conductance * boundaryHead};
}

std::unique_ptr<FlowPackage> readGeneralHeadPackage(PackageFile& file) {
    static const ListLayout layout{"GHB",
                                   "general-head boundary",
                                   "MXACTB",
                                   "IGHBCB",
                                   {"Bhead", "Cond"},
                                   [](const ListCell&, std::span<const double> values) {
                                       // Cond is the second value, index 1.
                                       return negativeValueProblem(values, 1, "Cond");
                                   }};
    return std::make_unique<GeneralHeadPackage>(readListPackage(file.in, file.model.dis, layout));
}

} // namespace veldra::engine
