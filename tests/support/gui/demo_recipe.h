#pragma once

// The demo model of examples/demo entered through the real pages, as its RECIPE.md says.

#include "app/gui2Frm.h"
#include "support/gui/engine_on_path.h"

#include <wx/string.h>

#include <filesystem>

namespace veldra::test {

// Enters every page of the recipe in `frame` (whose project exists) with the grids and well
// lists in `inputs`, pressing each page's "Save to MODFLOW" and checking its confirmation,
// and types the solver fields. Nothing is run.
void enterDemoRecipe(gui2Frm* frame, const std::filesystem::path& inputs);

// Presses "Save + Run MODFLOW", expects the run report and nothing else, closes it and
// returns its text.
wxString runAndReadReport(gui2Frm* frame);

// Presses "Transfer results to GIS", expects its one summary and nothing else (no grid may be
// in the way), closes it and returns its headline.
wxString transferAndReadSummary(gui2Frm* frame);

} // namespace veldra::test
