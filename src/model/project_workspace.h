#pragma once

#include "model/model_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldra {

struct ProjectPaths {
    std::string projectDirectory;
    std::string preDirectory;
    std::string postDirectory;
    std::string exchangeDirectory;
    std::string projectName;
};

// The project layout for a chosen path: the path itself, its "mf_pre", "mf_post" and
// "exchange" subdirectories, and its last component as the project name.
ProjectPaths projectPathsFor(const std::filesystem::path& chosen);

// The project whose file is `projectFile` (<directory>/<name>.veldra): the file's directory,
// made absolute, is the project directory and its name without the extension the project name.
ProjectPaths projectPathsForProjectFile(const std::filesystem::path& projectFile);

// projectDirectory/projectName.veldra, the project file.
std::filesystem::path projectFilePath(const ProjectPaths& paths);

// Creates the three subdirectories with any missing parents. On failure, a message naming
// the path and the reason; directories already there are simply used.
std::optional<std::string> createProjectDirectories(const ProjectPaths& paths);

// Stores the paths in the model state; nothing else changes.
void applyProjectPaths(ModelState& state, const ProjectPaths& paths);

// The one message for an action that needs a project before File > New Project made one; empty
// once the project's directories and name are set.
std::optional<std::string> missingProjectProblem(const ModelState& state);
// The paths the model state holds.
ProjectPaths projectPathsOf(const ModelState& state);

// preDirectory/projectName.<extension>, the name of every MODFLOW input file of the project.
std::filesystem::path packageFilePath(const ModelState& state, std::string_view extension);

} // namespace veldra
