#pragma once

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
    std::optional<RchInput> rch;
    std::optional<WelInput> wel;
    PcgInput pcg;
    std::optional<OcInput> oc;
};

// Reads every package the name file lists (file names resolved against `workingDirectory`).
// Throws InputError naming the file and line of the first problem.
Model loadModel(const NameFile& nameFile, const std::filesystem::path& workingDirectory);

} // namespace veldra::engine
