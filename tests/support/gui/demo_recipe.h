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

} // namespace veldra::test
