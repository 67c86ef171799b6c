#pragma once

#include "app/open_project.h"
#include "model/model_state.h"
#include "model/project_file.h"
#include "pages/page_host.h"

#include <wx/frame.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NotebookPage;
class wxFileDialog;
class wxFileHistory;
class wxNotebook;

// The main window: a resizable frame with a menu bar, a notebook of nine pages and a status
// bar. It keeps the model state the pages share, the open project and the three shared file
// choosers; each page is a class of its own under src/pages/ that owns its controls.
class gui2Frm : public wxFrame, public PageHost {
public:
    gui2Frm(wxWindow* parent, wxWindowID id = 1, const wxString& title = wxT("gui2"),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_FRAME_STYLE);
    ~gui2Frm() override;

    // The size the window opens with when it remembers none: every tab is visible.
    static wxSize defaultSize();

    // Restores the size and position the window had when it was last closed, and saves them
    // when it closes (through wxConfig). The application calls it; tests do not, so they never
    // depend on a user's saved settings.
    void rememberGeometry();

    // The data the pages share.
    ModelState model;

    // ---- What the pages ask of the window ----
    ModelState& modelState() override { return model; }
    // Everything the pages hold, as the project file stores it.
    veldra::ProjectData projectData() const override;
    // Tells the user what a page write did: its warnings, then either every problem that kept
    // its files from being written or the page's confirmation, in message boxes; the status
    // bar says "Wrote demo.dis in <folder>". Returns whether the files were written.
    bool reportPageWrite(const veldra::PageWrite& write) override;
    // Says in the status bar which files an action wrote: "Wrote demo.prj in <folder>".
    void reportWritten(const std::vector<std::filesystem::path>& files) override;
    // "demo.lpf was not written:" followed by every problem found, one per line; "were" when
    // `what` names `several` files. In a message box, and shortened in the status bar.
    void reportNotWritten(const wxString& what, const std::vector<std::string>& problems,
                          bool several = false) override;
    void showStatus(const wxString& text) override;
    // Every page shows the model state again.
    void modelChanged() override;
    wxFileDialog& chooser(SharedChooser which) override;

    // ---- The open project ----
    // Opens the project file at `path` (UTF-8): fills every page and sets the model state, or
    // reports why it cannot and changes nothing. Also used for a project named on the command
    // line and for the recent-projects list.
    bool openProjectFile(const std::string& path);
    // Whether the pages differ from what the project file last saved or opened holds.
    bool hasUnsavedChanges() const;
    // Sets the title: the project name, marked with "*" while there are unsaved changes.
    void updateTitle();
    // The recently opened projects, newest first, as kept in the user's configuration.
    wxFileHistory* recentProjects() const;
    // Fills every page from an opened project and takes its model state.
    void showOpenedProject(const veldra::ProjectData& project, ModelState state);

    // Asks for the path of a new project; nothing when the user cancels. When empty, the
    // save-style file chooser asks; tests may set it to answer without any dialog. The argument
    // is the directory the chooser starts in (where the last accepted choice was made).
    std::function<std::optional<std::string>(const wxString& startDirectory)> newProjectChooser;
    // Asks for the project file to open (UTF-8); nothing when the user cancels. When empty, an
    // open-style chooser for "*.veldra" asks; tests may set it.
    std::function<std::optional<std::string>(const wxString& startDirectory)> openProjectChooser;
    // The answer to "Save the changes?" before New, Open, Exit and closing. When empty, a
    // Save / Discard / Cancel question asks; tests may set it.
    using UnsavedChangesAnswer = ::UnsavedChangesAnswer;
    std::function<UnsavedChangesAnswer()> unsavedChangesQuestion;

    // Every event of the window passes here: an exception a handler lets escape
    // (std::bad_alloc or any other) is reported in a message box instead of ending the program.
    bool ProcessEvent(wxEvent& event) override;

private:
    void createPages();
    void createMenuBar();

    // Menu commands.
    void closeWindow(wxCloseEvent& event);
    void showHelpTopics(wxCommandEvent& event);
    void showManualStart(wxCommandEvent& event);
    void showAbout(wxCommandEvent& event);
    void showHeadMaps(wxCommandEvent& event);
    void updateTitleWhenIdle(wxIdleEvent& event);

    // The pages in tab order.
    std::vector<NotebookPage*> pages_;
    // The shared file choosers, in the order of SharedChooser.
    std::array<wxFileDialog*, 3> choosers_{};
    OpenProject project_;
};
