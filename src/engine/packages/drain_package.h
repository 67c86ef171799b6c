#pragma once

#include "engine/packages/list_package.h"

namespace veldra::engine {

// Drains (Layer Row Column Elevation Cond): Q = Cond (Elevation - h) while h > Elevation, else
// no flow.
class DrainPackage : public ListPackage {
public:
    explicit DrainPackage(ListInput input) : ListPackage("DRAINS", std::move(input)) {}

protected:
    CellTerm entryTerm(std::size_t cell, const double* values, double head) const override;
};

// Reads the DRN file.
std::unique_ptr<FlowPackage> readDrainPackage(PackageFile& file);

} // namespace veldra::engine
