#pragma once

#include "model/model_state.h"
#include "model/project_file.h"
#include "writers/dis_file_writer.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// What pressing a page's "Save to MODFLOW" did: the warnings to show first, then either every
// problem that kept its files from being written or the files written and the page's
// confirmation. The window shows them in message boxes and the status bar; veldra-batch prints
// them.
struct PageWrite {
    std::vector<std::string> warnings;
    // The page's files as the messages name them: "demo.dis", "demo.rch and demo.wel".
    std::string subject;
    bool severalFiles = false;
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> written;
    std::string confirmation;

    bool ok() const { return problems.empty(); }
};

// The project's files with `extensions` as messages name them: "demo.dis", "demo.rch and
// demo.wel"; "The DIS file", "The RCH and WEL files" while there is no project.
std::string packageFilesLabel(const ModelState& state,
                              std::initializer_list<std::string_view> extensions);

// "Wrote demo.dis"; "Wrote demo.rch and demo.wel"; "Wrote a, b and c".
std::string wroteText(const std::vector<std::filesystem::path>& files);

// "<subject> was not written:" ("were" for several files), then one bulleted line per problem.
std::string notWrittenText(const PageWrite& write);

// What the Discretization page gives the DIS writer.
DisFileInput disFileInput(const ProjectData& project);

// Each writes its page's MODFLOW files from the page's entries into preDirectory and, once
// they are written, updates the model state as the page does.
PageWrite writeDiscretizationPage(const ProjectData& project, ModelState& state);
PageWrite writeParametersPage(const ProjectData& project, ModelState& state);
PageWrite writeBoundaryConditionsPage(const ProjectData& project, ModelState& state);
PageWrite writeRechargeWellsPage(const ProjectData& project, ModelState& state);
PageWrite writeOutputControlPage(const ProjectData& project, ModelState& state);

// The PCG and name files that "Save + Run MODFLOW" writes before the run; no confirmation.
PageWrite writeSolverFiles(const ProjectData& project, const ModelState& state);

} // namespace veldra
