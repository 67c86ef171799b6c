#pragma once

#include "model/model_state.h"
#include "model/project_file.h"
#include "model/project_workspace.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veldra {

// A project file opened: its data, where its project lives, the model state its pages give,
// and the grids and well lists it names that do not exist (their entries are kept).
struct OpenedProject {
    std::string error; // why the project could not be opened; then nothing else is set
    ProjectData project;
    ProjectPaths paths;
    ModelState state;
    std::vector<std::string> missingFiles;

    bool ok() const { return error.empty(); }
};

// Reads and checks the project file, creates the project's missing subdirectories, and builds
// the model state as the saved pages would have left it.
OpenedProject openProject(const std::filesystem::path& projectFile);

// The model state after every page of `project` was saved in the project at `paths`: the
// model grid and tables of the DIS file (when its grids can be read), the kinds and constants
// of the parameter and recharge entries, the layer codes, the unit factors and what the OC
// file saves. Nothing is written.
ModelState modelStateFor(const ProjectData& project, const ProjectPaths& paths);

// The referenced files of `project` that do not exist, each once, in page order.
std::vector<std::string> missingFilesOf(const ProjectData& project);

// One message listing the missing files of the project file `projectFile`.
std::string missingFilesMessage(const std::filesystem::path& projectFile,
                                const std::vector<std::string>& missingFiles);

// Writes the project file of `paths` through the temporary-file-and-rename helper; on failure
// a message naming the file and the reason, and the earlier file is kept.
std::optional<std::string> saveProjectFile(const ProjectData& project, const ProjectPaths& paths);

} // namespace veldra
