/*
 * Turns a project file into an opened project and rebuilds the model state its saved pages imply.
 * openProject reads and parses the file, creates the project directories, then calls modelStateFor
 * and missingFilesOf. modelStateFor writes nothing: it builds the DIS and OC results in memory,
 * keeps only their state updates, and fills each entry table's kind and constant. The OC result is
 * built from the state after the DIS update has been applied. saveProjectFile goes the other way,
 * turning project data back into the file's text.
 */
#include "writers/project_opening.h"

#include "input/text_file.h"
#include "model/file_output.h"
#include "model/number_parse.h"
#include "writers/dis_file_writer.h"
#include "writers/oc_file_writer.h"
#include "writers/page_writes.h"
#include "writers/rch_file_writer.h"
#include "writers/wel_file_writer.h"

#include <algorithm>
#include <system_error>

namespace veldra {

namespace fs = std::filesystem;

namespace {

// Fills the kind and constant of every entry as its insert did: 1 and the value for
// "CONSTANT <value>", -1 for a grid. The tables keep at least their DIS sizes.
void fillEntryTables(const std::vector<std::string>& entries, std::vector<int>& kinds,
                     std::vector<double>& constants) {
    // The tables only grow: slots past the entries keep their earlier values, and new slots start
    // with kind 0 and constant 0.0.
    if (kinds.size() < entries.size()) {
        kinds.resize(entries.size(), 0);
    }
    if (constants.size() < entries.size()) {
        constants.resize(entries.size(), 0.0);
    }
    // Example: "CONSTANT 2.5" gives kind 1 and constant 2.5. A grid entry gets kind -1, and its
    // constant slot is left unchanged.
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const bool constant = isConstantEntry(entries[n]);
        kinds[n] = constant ? 1 : -1;
        if (constant) {
            // Offset 9 skips the eight letters of "CONSTANT" and the space after them.
            constants[n] = parseLeadingDouble(std::string_view(entries[n]).substr(9));
        }
    }
}

// Each token is followed by a space, including the last: {"1", "0"} gives "1 0 ", and no tokens
// give an empty string.
std::string joinedLayerTypeTokens(const std::vector<std::string>& tokens) {
    std::string joined;
    for (const std::string& token : tokens) {
        joined += token + " ";
    }
    return joined;
}

} // namespace

ModelState modelStateFor(const ProjectData& project, const ProjectPaths& paths) {
    ModelState state;
    applyProjectPaths(state, paths);
    state.surfaceCount = static_cast<int>(project.surfaces.size());
    state.stressPeriodCount = static_cast<int>(project.stressPeriods.size());

    // Only the DIS update is kept, and only when the DIS build succeeds. When its grids cannot be
    // read, the grid fields keep the values they had after the paths were applied.
    const DisFileResult dis = buildDisFile(disFileInput(project), state);
    if (dis.file.ok()) {
        applyDisUpdate(state, dis.update);
    }
    fillEntryTables(project.horConduct, state.horConductKinds, state.horConductConstants);
    fillEntryTables(project.vertConduct, state.vertConductKinds, state.vertConductConstants);
    fillEntryTables(project.specStorage, state.specStorageKinds, state.specStorageConstants);
    fillEntryTables(project.specYield, state.specYieldKinds, state.specYieldConstants);
    fillEntryTables(project.recharge, state.rechargeKinds, state.rechargeConstants);
    state.layerTypeTokens = joinedLayerTypeTokens(project.layerTypeTokens);
    state.layerAveraging = project.layerAveraging;
    state.verticalKMode = project.verticalKMode;

    // The OC settings are passed in this order: all periods, chosen periods, all layers, chosen
    // layers.
    const OcFileResult oc = buildOcFile(state, {project.saveAllPeriods, project.savedPeriods,
                                                project.saveAllLayers, project.savedLayers});
    if (oc.file.ok()) {
        recordSavedOutput(state, oc);
    }
    return state;
}

// Existence is tested with an error_code, so a failing test yields false instead of throwing; such
// a file is listed as missing. The linear find keeps each path once, in the order it first
// appears.
std::vector<std::string> missingFilesOf(const ProjectData& project) {
    std::vector<std::string> missing;
    for (const std::string& file : referencedFiles(project)) {
        std::error_code ec;
        if (!fs::exists(file, ec) &&
            std::find(missing.begin(), missing.end(), file) == missing.end()) {
            missing.push_back(file);
        }
    }
    return missing;
}

std::string missingFilesMessage(const fs::path& projectFile,
                                const std::vector<std::string>& missingFiles) {
    // Example: the message starts with the project file's path, then lists one missing file per
    // line.
    std::string message = "These files named in " + projectFile.string() +
                          " do not exist; their entries are kept, so that you can enter "
                          "them again:";
    for (const std::string& file : missingFiles) {
        message += "\n" + file;
    }
    return message;
}

// Each failure returns at once with only error set. Directories are created only after the parse
// succeeds, so an unreadable or invalid file creates no folders.
OpenedProject openProject(const fs::path& projectFile) {
    OpenedProject opened;
    std::string text;
    if (!readWholeFile(projectFile.string(), text, opened.error)) {
        return opened;
    }
    ProjectPaths paths = projectPathsForProjectFile(projectFile);
    ProjectFileParse parsed =
        parseProjectFile(text, projectFile.string(), fs::path(paths.projectDirectory));
    if (!parsed.project) {
        opened.error = parsed.error;
        return opened;
    }
    if (auto error = createProjectDirectories(paths)) {
        opened.error = *error;
        return opened;
    }
    // The project and paths are moved in first because modelStateFor and missingFilesOf read them
    // from opened.
    opened.project = std::move(*parsed.project);
    opened.paths = std::move(paths);
    opened.state = modelStateFor(opened.project, opened.paths);
    opened.missingFiles = missingFilesOf(opened.project);
    return opened;
}

std::optional<std::string> saveProjectFile(const ProjectData& project, const ProjectPaths& paths) {
    return writeTextFile(projectFilePath(paths),
                         projectFileText(project, fs::path(paths.projectDirectory)));
}

} // namespace veldra
