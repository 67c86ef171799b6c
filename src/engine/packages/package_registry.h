#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model.h"
#include "engine/input/text_file.h"
#include "engine/packages/flow_package.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::engine {

// What a package's reader is given: its file (at its first line), the array reader shared by
// every package (EXTERNAL units stay open between packages), the packages every model has (DIS
// for the grid and the stress periods, BAS6, LPF), and where to put warnings: input the engine
// takes as MODFLOW-2005 does but that is likely a mistake ("model.chd: ..."), which the run
// writes to the list file.
struct PackageFile {
    TextFile& in;
    ArrayReader& arrays;
    const Model& model;
    std::vector<std::string>& warnings;
};

// Reads a package's file whole (every stress period) and makes its object; throws InputError
// naming the file and line of the first problem.
using PackageReader = std::unique_ptr<FlowPackage> (*)(PackageFile& file);

// A name-file type and the reader of its package.
struct PackageRegistration {
    std::string_view fileType;
    PackageReader read;
};

// Every package the name file may list besides those every model has, in MODFLOW's budget
// order (the order of their rows in the list file).
const std::vector<PackageRegistration>& registeredPackages();

// The name-file types the engine reads: those of the model itself and the registered ones.
std::set<std::string> supportedFileTypes();

// Reads every registered package the name file lists, in registration order; adds the readers'
// warnings to `warnings`.
std::vector<std::unique_ptr<FlowPackage>> readPackages(const Model& model, ArrayReader& arrays,
                                                       std::vector<std::string>& warnings);

} // namespace veldra::engine
