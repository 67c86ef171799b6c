#pragma once

#include "engine/packages/list_package.h"

namespace veldra::engine {

// General-head boundaries (Layer Row Column Bhead Cond): Q = Cond (Bhead - h).
class GeneralHeadPackage : public ListPackage {
public:
    explicit GeneralHeadPackage(ListInput input)
        : ListPackage("HEAD DEP BOUNDS", std::move(input)) {}

protected:
    CellTerm entryTerm(std::size_t cell, const double* values, double head) const override;
};

// Reads the GHB file.
std::unique_ptr<FlowPackage> readGeneralHeadPackage(PackageFile& file);

} // namespace veldra::engine
