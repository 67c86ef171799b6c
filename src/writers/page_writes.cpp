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

#include <utility>

namespace veldra {

namespace {

constexpr const char* kModflowFileExported = "Modflow file exported";

PageWrite failure(std::string error) {
    PageWrite write;
    write.error = std::move(error);
    return write;
}

// Writes each (extension, text) into preDirectory as one: all files or none of them.
std::optional<std::string>
writePackageFiles(const ModelState& state,
                  std::initializer_list<std::pair<const char*, const std::string*>> files) {
    std::vector<FileText> texts;
    for (const auto& [extension, text] : files) {
        texts.push_back({packageFilePath(state, extension), *text});
    }
    return writeTextFiles(texts);
}

} // namespace

DisFileInput disFileInput(const ProjectData& project) {
    DisFileInput input;
    input.surfacePaths = project.surfaces;
    input.periodEntries = project.stressPeriods;
    input.lengthUnitSelection = project.lengthUnit;
    input.timeUnitSelection = project.timeUnit;
    return input;
}

PageWrite writeDiscretizationPage(const ProjectData& project, ModelState& state) {
    const DisFileResult result = buildDisFile(disFileInput(project), state);
    PageWrite write;
    write.warnings = result.warnings;
    if (!result.file.ok()) {
        write.error = "The DIS file was not written:\n" + joinProblems(result.file.problems);
    } else if (auto error = writePackageFiles(state, {{"dis", &result.file.text}})) {
        write.error = *error;
    } else {
        applyDisUpdate(state, result.update);
        write.confirmation = kModflowFileExported;
    }
    return write;
}

PageWrite writeParametersPage(const ProjectData& project, ModelState& state) {
    if (auto noProject = missingProjectProblem(state)) {
        return failure(std::move(*noProject));
    }
    const LayerPropertyLists lists{project.horConduct, project.vertConduct, project.specStorage,
                                   project.specYield};
    const WriterResult result = buildLpfFile(lists, state);
    if (!result.ok()) {
        return failure(joinProblems(result.problems));
    }
    if (auto error = writePackageFiles(state, {{"lpf", &result.text}})) {
        return failure(*error);
    }
    PageWrite write;
    write.confirmation = kModflowFileExported;
    return write;
}

PageWrite writeBoundaryConditionsPage(const ProjectData& project, ModelState& state) {
    if (auto noProject = missingProjectProblem(state)) {
        return failure(std::move(*noProject));
    }
    const BoundaryGridLists lists{project.boundaryGrids, project.initialHeadGrids};
    const Ba6FileResult result = buildBa6File(lists, state);
    if (!result.file.ok()) {
        return failure(joinProblems(result.file.problems));
    }
    if (auto error = writePackageFiles(state, {{"ba6", &result.file.text}})) {
        return failure(*error);
    }
    applyBa6Update(state, result.update);
    PageWrite write;
    write.confirmation = kModflowFileExported;
    return write;
}

PageWrite writeRechargeWellsPage(const ProjectData& project, ModelState& state) {
    const WriterResult recharge = buildRchFile(state, project.recharge, project.rechargeUnit);
    const WriterResult wells = buildWelFile(state, project.wellLists, project.dischargeUnit);
    // Both files or neither: a model with the new recharge and the old wells would be wrong.
    if (!recharge.ok() || !wells.ok()) {
        std::vector<std::string> problems = recharge.problems;
        problems.insert(problems.end(), wells.problems.begin(), wells.problems.end());
        return failure(joinProblems(problems));
    }
    if (auto noProject = missingProjectProblem(state)) {
        return failure(std::move(*noProject));
    }
    if (auto error = writePackageFiles(state, {{"rch", &recharge.text}, {"wel", &wells.text}})) {
        return failure(*error);
    }
    PageWrite write;
    write.confirmation = "All files exported";
    return write;
}

PageWrite writeOutputControlPage(const ProjectData& project, ModelState& state) {
    OutputControlChoice choice;
    choice.saveAllPeriods = project.saveAllPeriods;
    choice.periodEntries = project.savedPeriods;
    choice.saveAllLayers = project.saveAllLayers;
    choice.layerEntries = project.savedLayers;

    const OcFileResult result = buildOcFile(state, choice);
    if (auto noProject = missingProjectProblem(state); result.file.ok() && noProject) {
        return failure(std::move(*noProject));
    }
    if (!result.file.ok()) {
        return failure(joinProblems(result.file.problems));
    }
    if (auto error = writePackageFiles(state, {{"oc", &result.file.text}})) {
        return failure(*error);
    }
    // The results transfer reads what the file just written saves.
    recordSavedOutput(state, result);
    PageWrite write;
    write.confirmation = ".oc file exported";
    return write;
}

PageWrite writeSolverFiles(const ProjectData& project, const ModelState& state) {
    const WriterResult pcg = buildPcgFile({project.outerIterations, project.innerIterations,
                                           project.headChangeCriterion, project.residualCriterion});
    const WriterResult names = buildNameFile(state);
    std::vector<std::string> problems = pcg.problems;
    problems.insert(problems.end(), names.problems.begin(), names.problems.end());
    if (!problems.empty()) {
        return failure(joinProblems(problems));
    }
    if (auto error = writePackageFiles(state, {{"pcg", &pcg.text}, {"nam", &names.text}})) {
        return failure(*error);
    }
    return PageWrite{};
}

} // namespace veldra
