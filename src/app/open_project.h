#pragma once

#include "model/project_file.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>

class gui2Frm;
class wxCommandEvent;
class wxFileHistory;
class wxMenu;

// The answer to "Save the changes?" before New, Open, Exit and closing.
enum class UnsavedChangesAnswer { Save, Discard, Cancel };

// The project the main window has open: its file (New, Open, Save, Save As), what the file last
// saved or opened holds (so that unsaved changes can be told), the question about them, and the
// recently opened projects kept in the user's configuration.
class OpenProject {
public:
    explicit OpenProject(gui2Frm& frame);
    ~OpenProject();
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;

    // Adds "Recent Projects" to `fileMenu`, filled from the user's configuration.
    void addRecentProjectsMenu(wxMenu* fileMenu);
    wxFileHistory* recentProjects() const { return recent_.get(); }

    // File > New Project: the chosen path becomes the project directory with its "mf_pre",
    // "mf_post" and "exchange" subdirectories and its project file, which holds the pages'
    // entries (they stay on the pages).
    void startNew();
    // File > Open Project: asks for a project file and opens it.
    void chooseAndOpen();
    // Opens the project file at `path` (UTF-8): fills every page and sets the model state, or
    // reports why it cannot and changes nothing.
    bool open(const std::string& path);
    // Saves the pages into the project file; asks for a new project when there is none yet.
    bool save();
    // Asks for a new project path and saves the pages there.
    bool saveAs();

    // Whether the pages differ from what the project file last saved or opened holds.
    bool hasUnsavedChanges() const;
    // Asks to save unsaved changes; false when the user cancels or the save fails.
    bool settleUnsavedChanges();

private:
    void openRecent(wxCommandEvent& event);
    void remember(const std::string& projectFile);
    void saveRecentList();
    UnsavedChangesAnswer askAboutUnsavedChanges();
    std::optional<std::string> askNewProjectPath(const wxString& startDirectory);
    std::optional<std::string> askProjectFile(const wxString& startDirectory);
    // Makes the chosen directory a new project holding the pages' entries and saves its file.
    bool startAt(const std::string& chosen);
    // The directory the shared chooser starts in, and where its next use starts.
    wxString startDirectory() const;
    void setStartDirectory(const std::string& directory);

    gui2Frm& frame_;
    veldra::ProjectData saved_;
    std::unique_ptr<wxFileHistory> recent_;
};
