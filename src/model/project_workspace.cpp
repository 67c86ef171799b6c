/*
 * Derives a project's directory layout either from a chosen directory or from its project file. It
 * creates the subdirectories and copies the paths between ProjectPaths and the model state. A new
 * project goes through projectPathsFor, then createProjectDirectories, then applyProjectPaths; an
 * opened one starts from projectPathsForProjectFile. projectFilePath and packageFilePath build
 * file names from the same directory and name.
 */
#include "model/project_workspace.h"

#include "model/project_file.h"

#include <system_error>

namespace veldra {

ProjectPaths projectPathsFor(const std::filesystem::path& chosen) {
    // A trailing separator would leave the name empty: "/a/b/" names the project "b".
    std::filesystem::path directory = chosen;
    if (!directory.has_filename() && directory.has_parent_path()) {
        directory = directory.parent_path();
    }
    ProjectPaths paths;
    paths.projectDirectory = directory.string();
    paths.preDirectory = (directory / "mf_pre").string();
    paths.postDirectory = (directory / "mf_post").string();
    paths.exchangeDirectory = (directory / "exchange").string();
    // For "/data/site" the name is "site" and the subdirectories are "/data/site/mf_pre",
    // "/data/site/mf_post" and "/data/site/exchange".
    paths.projectName = directory.filename().string();
    return paths;
}

ProjectPaths projectPathsForProjectFile(const std::filesystem::path& projectFile) {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(projectFile, ec);
    if (ec) {
        // When absolute fails, the path is kept as given and may stay relative.
        file = projectFile;
    }
    file = file.lexically_normal();
    ProjectPaths paths = projectPathsFor(file.parent_path());
    // The file's stem replaces the directory name: "/p/site.veldra" gives directory "/p" and name
    // "site", so projectFilePath gives back the same file.
    paths.projectName = file.stem().string();
    return paths;
}

std::filesystem::path projectFilePath(const ProjectPaths& paths) {
    return std::filesystem::path(paths.projectDirectory) /
           (paths.projectName + std::string(kProjectFileExtension));
}

std::optional<std::string> createProjectDirectories(const ProjectPaths& paths) {
    // An empty path would put the subdirectories into whatever the working directory is.
    if (paths.projectDirectory.empty()) {
        return std::string("Cannot create a project without a directory name");
    }
    std::error_code ec;
    const std::filesystem::path project(paths.projectDirectory);
    // If exists itself fails it returns false, and creating the directories below is still
    // attempted.
    if (std::filesystem::exists(project, ec) && !std::filesystem::is_directory(project, ec)) {
        return "Cannot create the project \"" + paths.projectDirectory +
               "\": a file of that name exists";
    }
    for (const std::string& directory :
         {paths.preDirectory, paths.postDirectory, paths.exchangeDirectory}) {
        // create_directories also makes the project directory and any missing parents, and an
        // existing directory is not an error. The first failure returns, leaving directories
        // already made in place.
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            return "Cannot create the directory \"" + directory + "\": " + ec.message();
        }
    }
    return std::nullopt;
}

void applyProjectPaths(ModelState& state, const ProjectPaths& paths) {
    state.projectDirectory = paths.projectDirectory;
    state.preDirectory = paths.preDirectory;
    state.postDirectory = paths.postDirectory;
    state.exchangeDirectory = paths.exchangeDirectory;
    state.projectName = paths.projectName;
}

std::optional<std::string> missingProjectProblem(const ModelState& state) {
    // New Project sets the directories and the name together.
    if (state.preDirectory.empty() || state.projectName.empty()) {
        return std::string("No project yet: create one with File > New Project first");
    }
    return std::nullopt;
}

ProjectPaths projectPathsOf(const ModelState& state) {
    return {state.projectDirectory, state.preDirectory, state.postDirectory,
            state.exchangeDirectory, state.projectName};
}

std::filesystem::path packageFilePath(const ModelState& state, std::string_view extension) {
    // The extension is given without its dot: "dis" gives <preDirectory>/<projectName>.dis.
    return std::filesystem::path(state.preDirectory) /
           (state.projectName + "." + std::string(extension));
}

} // namespace veldra
