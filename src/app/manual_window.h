#pragma once

#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <filesystem>
#include <optional>

// The manual shipped with VELDRA (docs/manual.html), shown in a window of its own.
class ManualWindow : public wxFrame {
public:
    explicit ManualWindow(wxWindow* parent);

    // Loads the manual and shows it at `anchor` (its start when empty). False when the manual
    // cannot be found; the window then says where it was looked for.
    bool showAt(const wxString& anchor);

    wxHtmlWindow* html() const { return html_; }

private:
    wxHtmlWindow* html_ = nullptr;
};

// The window name of the manual window, to find it among the main window's children.
extern const char* const kManualWindowName;

// Shows the manual at `anchor` in the one manual window of `parent`, creating it when needed.
ManualWindow* showManual(wxWindow* parent, const wxString& anchor);

// Where the manual is: docs/ beside the program, the installed share/veldra/docs, or the
// docs/ of the source tree the program was built from.
std::optional<std::filesystem::path> findManual();
