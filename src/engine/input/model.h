#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/name_file.h"

#include <filesystem>
#include <optional>

namespace veldra::engine {

// A whole model as read from a name file and its packages.
struct Model {
    NameFile nameFile;
    std::filesystem::path workingDirectory;
    DisInput dis;
    BasInput bas;
    LpfInput lpf;
    PcgInput pcg;
    std::optional<OcInput> oc;
};

// Reads the packages every model has (DIS, BAS6, LPF, PCG, OC), with file names resolved
// against `workingDirectory`; the packages registered in engine/packages are read afterwards
// with the same `arrays`. Throws InputError naming the file and line of the first problem.
Model loadModel(const NameFile& nameFile, const std::filesystem::path& workingDirectory,
                ArrayReader& arrays);

// Opens the file of a name-file line.
TextFile openListedFile(const Model& model, const NameFileEntry& entry);

} // namespace veldra::engine
