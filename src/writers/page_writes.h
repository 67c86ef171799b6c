#pragma once

#include "model/model_state.h"
#include "model/project_file.h"
#include "writers/dis_file_writer.h"

#include <string>
#include <vector>

namespace veldra {

// What pressing a page's "Save to MODFLOW" did: the warnings to show first, then either the
// reason nothing (more) was written or the confirmation. The window shows each in a message
// box; veldra-batch prints them.
struct PageWrite {
    std::vector<std::string> warnings;
    std::string error;
    std::string confirmation;

    bool ok() const { return error.empty(); }
};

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
