#pragma once

#include "engine/packages/list_package.h"

namespace veldra::engine {

// Rivers (Layer Row Column Stage Cond Rbot): Q = Cond (Stage - h) while h > Rbot, and the
// constant Cond (Stage - Rbot) once the head has fallen to the river bottom or below.
class RiverPackage : public ListPackage {
public:
    explicit RiverPackage(ListInput input) : ListPackage("RIVER LEAKAGE", std::move(input)) {}

protected:
    CellTerm entryTerm(std::size_t cell, const double* values, double head) const override;
};

// Reads the RIV file.
std::unique_ptr<FlowPackage> readRiverPackage(PackageFile& file);

} // namespace veldra::engine
