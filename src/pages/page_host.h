#pragma once

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <vector>

class wxFileDialog;
struct ModelState;
namespace veldra {
struct PageWrite;
struct ProjectData;
} // namespace veldra

// The file choosers the pages share with the window; each keeps its last accepted path between
// uses. `General` also remembers where projects were last created and opened.
enum class SharedChooser { General, InitialHeads, BoundaryGrids };

// What a page may ask of the window that holds it. The pages know the window only through this:
// the model state they share, everything the pages hold, how a write is reported, and the
// notice that a page changed the model.
class PageHost {
public:
    // The data the pages share; a page reads it when its user acts, never a copy of it.
    virtual ModelState& modelState() = 0;
    // Everything the pages hold, as the project file stores it: what the page writes read.
    virtual veldra::ProjectData projectData() const = 0;

    // Tells the user what a page write did (warnings, problems or the confirmation, and the
    // files written in the status bar). Returns whether the files were written.
    virtual bool reportPageWrite(const veldra::PageWrite& write) = 0;
    // "Wrote demo.prj in <folder>" in the status bar.
    virtual void reportWritten(const std::vector<std::filesystem::path>& files) = 0;
    // "<what> was not written:" and every problem, in a message box and the status bar.
    virtual void reportNotWritten(const wxString& what, const std::vector<std::string>& problems,
                                  bool several = false) = 0;
    // One line in the status bar.
    virtual void showStatus(const wxString& text) = 0;

    // A page changed the model state: every page shows it again (list labels that follow it).
    virtual void modelChanged() = 0;

    virtual wxFileDialog& chooser(SharedChooser which) = 0;

protected:
    ~PageHost() = default;
};
