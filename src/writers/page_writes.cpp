/*
 * Connects each page's save action to its file builder. Each write function labels a PageWrite
 * through pageWriteOf, collects the builder's problems (and, for DIS, its warnings), and writes
 * files only when there are no problems. The state is then updated (DIS, BA6, OC) only after
 * writePackageFiles succeeds, so a failed write leaves it unchanged. The LPF and OC builders
 * refuse to run until a DIS write has been recorded. wroteText and notWrittenText turn a finished
 * PageWrite into the user's message.
 */
#include "writers/page_writes.h"

#include "model/file_output.h"
#include "model/project_workspace.h"
#include "writers/ba6_file_writer.h"
#include "writers/lpf_file_writer.h"
#include "writers/name_file_writer.h"
#include "writers/oc_file_writer.h"
#include "writers/pcg_file_writer.h"
#include "writers/rch_file_writer.h"
#include "writers/wel_file_writer.h"

#include <cctype>
#include <utility>

namespace veldra {

namespace {

// Used as the confirmation by the DIS, LPF and BA6 pages.
constexpr const char* kModflowFileExported = "Modflow file exported";

// A page write of the files with `extensions`, named as the messages name them.
PageWrite pageWriteOf(const ModelState& state, std::initializer_list<std::string_view> extensions) {
    PageWrite write;
    write.subject = packageFilesLabel(state, extensions);
    // Picks "were" or "was" in notWrittenText.
    write.severalFiles = extensions.size() > 1;
    return write;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // The cast to unsigned char keeps a negative char value out of std::toupper, where it
        // would be undefined.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

void addProblems(PageWrite& write, const std::vector<std::string>& problems) {
    write.problems.insert(write.problems.end(), problems.begin(), problems.end());
}

// Writes each (extension, text) into preDirectory as one: all files or none of them. Records
// the files written, or the reason none was.
bool writePackageFiles(PageWrite& write, const ModelState& state,
                       std::initializer_list<std::pair<const char*, const std::string*>> files) {
    std::vector<FileText> texts;
    for (const auto& [extension, text] : files) {
        texts.push_back({packageFilePath(state, extension), *text});
    }
    // On an error, only that error is recorded and nothing is added to write.written.
    if (auto error = writeTextFiles(texts)) {
        write.problems.push_back(std::move(*error));
        return false;
    }
    for (const FileText& file : texts) {
        write.written.push_back(file.target);
    }
    return true;
}

} // namespace

std::string packageFilesLabel(const ModelState& state,
                              std::initializer_list<std::string_view> extensions) {
    std::string names;
    for (std::string_view extension : extensions) {
        if (!names.empty()) {
            names += " and ";
        }
        // Example: project "model1" with {"rch", "wel"} gives "model1.rch and model1.wel"; with no
        // project name it gives "The RCH and WEL files". Three or more names are all joined by "
        // and ".
        names += state.projectName.empty() ? upperCase(extension)
                                           : state.projectName + "." + std::string(extension);
    }
    if (state.projectName.empty()) {
        return "The " + names + (extensions.size() > 1 ? " files" : " file");
    }
    return names;
}

std::string wroteText(const std::vector<std::filesystem::path>& files) {
    std::string text = "Wrote ";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            // Example: three files give "Wrote model1.pcg, model1.nam and model1.oc", while no
            // files give just "Wrote ".
            text += i + 1 == files.size() ? " and " : ", ";
        }
        text += files[i].filename().string();
    }
    return text;
}

std::string notWrittenText(const PageWrite& write) {
    // Each problem goes on its own line, after a bullet.
    std::string text = write.subject + (write.severalFiles ? " were" : " was") + " not written:";
    for (const std::string& problem : write.problems) {
        text += "\n\u2022 " + problem;
    }
    return text;
}

DisFileInput disFileInput(const ProjectData& project) {
    DisFileInput input;
    input.surfacePaths = project.surfaces;
    input.periodEntries = project.stressPeriods;
    input.lengthUnitSelection = project.lengthUnit;
    input.timeUnitSelection = project.timeUnit;
    return input;
}

PageWrite writeDiscretizationPage(const ProjectData& project, ModelState& state) {
    PageWrite write = pageWriteOf(state, {"dis"});
    const DisFileResult result = buildDisFile(disFileInput(project), state);
    // Warnings are passed on whether or not the file is written.
    write.warnings = result.warnings;
    addProblems(write, result.file.problems);
    if (write.ok() && writePackageFiles(write, state, {{"dis", &result.file.text}})) {
        // The update runs only after the file is on disk, so the later LPF, BA6 and OC builds read
        // sizes that match the DIS file.
        applyDisUpdate(state, result.update);
        write.confirmation = kModflowFileExported;
    }
    return write;
}

PageWrite writeParametersPage(const ProjectData& project, ModelState& state) {
    PageWrite write = pageWriteOf(state, {"lpf"});
    // These pages stop at a missing project. The RCH/WEL and OC pages still run their builders so
    // their problems are listed too.
    if (auto noProject = missingProjectProblem(state)) {
        write.problems.push_back(std::move(*noProject));
        return write;
    }
    const LayerPropertyLists lists{project.horConduct, project.vertConduct, project.specStorage,
                                   project.specYield};
    const WriterResult result = buildLpfFile(lists, state);
    addProblems(write, result.problems);
    if (write.ok() && writePackageFiles(write, state, {{"lpf", &result.text}})) {
        write.confirmation = kModflowFileExported;
    }
    return write;
}

PageWrite writeBoundaryConditionsPage(const ProjectData& project, ModelState& state) {
    PageWrite write = pageWriteOf(state, {"ba6"});
    if (auto noProject = missingProjectProblem(state)) {
        write.problems.push_back(std::move(*noProject));
        return write;
    }
    const BoundaryGridLists lists{project.boundaryGrids, project.initialHeadGrids};
    const Ba6FileResult result = buildBa6File(lists, state);
    addProblems(write, result.file.problems);
    if (write.ok() && writePackageFiles(write, state, {{"ba6", &result.file.text}})) {
        applyBa6Update(state, result.update);
        write.confirmation = kModflowFileExported;
    }
    return write;
}

PageWrite writeRechargeWellsPage(const ProjectData& project, ModelState& state) {
    PageWrite write = pageWriteOf(state, {"rch", "wel"});
    // There is no return here: both builders still run, and their problems are listed together
    // with this one.
    if (auto noProject = missingProjectProblem(state)) {
        write.problems.push_back(std::move(*noProject));
    }
    const WriterResult recharge = buildRchFile(state, project.recharge, project.rechargeUnit);
    const WriterResult wells = buildWelFile(state, project.wellLists, project.dischargeUnit);
    addProblems(write, recharge.problems);
    addProblems(write, wells.problems);
    // Both files or neither: a model with the new recharge and the old wells would be wrong.
    if (write.ok() &&
        writePackageFiles(write, state, {{"rch", &recharge.text}, {"wel", &wells.text}})) {
        write.confirmation = "All files exported";
    }
    return write;
}

PageWrite writeOutputControlPage(const ProjectData& project, ModelState& state) {
    PageWrite write = pageWriteOf(state, {"oc"});
    if (auto noProject = missingProjectProblem(state)) {
        write.problems.push_back(std::move(*noProject));
    }
    OutputControlChoice choice;
    choice.saveAllPeriods = project.saveAllPeriods;
    choice.periodEntries = project.savedPeriods;
    choice.saveAllLayers = project.saveAllLayers;
    choice.layerEntries = project.savedLayers;

    const OcFileResult result = buildOcFile(state, choice);
    addProblems(write, result.file.problems);
    if (write.ok() && writePackageFiles(write, state, {{"oc", &result.file.text}})) {
        // The results transfer reads what the file just written saves.
        recordSavedOutput(state, result);
        write.confirmation = ".oc file exported";
    }
    return write;
}

PageWrite writeSolverFiles(const ProjectData& project, const ModelState& state) {
    // The name file is written with the PCG file. buildNameFile checks for a missing project
    // itself.
    PageWrite write = pageWriteOf(state, {"pcg", "nam"});
    const WriterResult pcg = buildPcgFile({project.outerIterations, project.innerIterations,
                                           project.headChangeCriterion, project.residualCriterion});
    const WriterResult names = buildNameFile(state);
    addProblems(write, pcg.problems);
    addProblems(write, names.problems);
    if (write.ok()) {
        // The state is not changed here. Success shows only as the paths in write.written, and no
        // confirmation is set.
        writePackageFiles(write, state, {{"pcg", &pcg.text}, {"nam", &names.text}});
    }
    return write;
}

} // namespace veldra
