#pragma once

// The demo model of examples/demo entered through the real pages, as its RECIPE.md says.

#include "app/gui2Frm.h"

#include <wx/string.h>

#include <filesystem>

namespace veldra::test {

// Enters every page of the recipe in `frame` (whose project exists) with the grids and well
// lists in `inputs`, pressing each page's "Save to MODFLOW" and checking its confirmation,
// and types the solver fields. Nothing is run.
void enterDemoRecipe(gui2Frm* frame, const std::filesystem::path& inputs);

// Replaces PATH while it lives, so that "Save + Run MODFLOW" finds the veldra-flow of this
// build (linked into `directory`).
class EngineOnPath {
public:
    explicit EngineOnPath(const std::filesystem::path& directory);
    ~EngineOnPath();
    EngineOnPath(const EngineOnPath&) = delete;
    EngineOnPath& operator=(const EngineOnPath&) = delete;

private:
    bool hadPath_ = false;
    wxString saved_;
};

} // namespace veldra::test
