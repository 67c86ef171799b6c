/*
 * Keeps track of the project behind the main window: which project is open, what its file last
 * held and which projects were opened recently. saved_ holds the page data as of the last open or
 * save, and hasUnsavedChanges compares it with what the pages hold now. New, Open, closing and the
 * recent entries first go through settleUnsavedChanges, which may save, discard or cancel. Save
 * without a project directory falls back to Save As. Save As creates the directories and file at a
 * chosen path and then makes that the open project.
 */
#include "app/open_project.h"

#include "app/gui2Frm.h"
#include "model/project_workspace.h"
#include "ui/message_box.h"
#include "writers/project_opening.h"

#include <wx/confbase.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Where the recent projects are kept in the user's configuration.
const wxString kRecentProjectsPath = wxT("/RecentProjects");

} // namespace

OpenProject::OpenProject(gui2Frm& frame) : frame_(frame) {}

OpenProject::~OpenProject() = default;

wxString OpenProject::startDirectory() const {
    // The start directory comes from the General shared chooser, so project dialogs and page
    // choosers share the last folder used.
    return frame_.chooser(SharedChooser::General).GetDirectory();
}

// The shared chooser starts its next use where the project was chosen.
void OpenProject::setStartDirectory(const std::string& directory) {
    frame_.chooser(SharedChooser::General).SetDirectory(wxString::FromUTF8(directory));
}

bool OpenProject::hasUnsavedChanges() const {
    // Any difference in any page's data counts as an unsaved change.
    return frame_.projectData() != saved_;
}

// ---- Recent projects ----

void OpenProject::addRecentProjectsMenu(wxMenu* fileMenu) {
    // Up to nine entries, with ids starting at wxID_FILE1, which matches the wxID_FILE1 to
    // wxID_FILE9 range bound below.
    recent_ = std::make_unique<wxFileHistory>(9, wxID_FILE1);
    auto* recentMenu = new wxMenu();
    fileMenu->AppendSubMenu(recentMenu, wxT("Recent Projects"));
    recent_->UseMenu(recentMenu);
    wxConfigBase* config = wxConfigBase::Get();
    if (config != nullptr) {
        // The path changer switches to /RecentProjects for the load and restores the previous path
        // when it goes out of scope.
        wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
        recent_->Load(*config);
    }
    frame_.Bind(wxEVT_MENU, &OpenProject::openRecent, this, wxID_FILE1, wxID_FILE9);
}

void OpenProject::remember(const std::string& projectFile) {
    recent_->AddFileToHistory(wxString::FromUTF8(projectFile));
    // Without a configuration object, the history is kept only in memory.
    if (wxConfigBase* config = wxConfigBase::Get()) {
        {
            // The inner scope restores the configuration path before Flush writes to disk.
            wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
            recent_->Save(*config);
        }
        config->Flush();
    }
}

void OpenProject::saveRecentList() {
    if (wxConfigBase* config = wxConfigBase::Get()) {
        // The group is cleared first so that an entry taken off the list does not linger from the
        // longer list saved before.
        config->DeleteGroup(kRecentProjectsPath);
        wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
        recent_->Save(*config);
    }
}

void OpenProject::openRecent(wxCommandEvent& event) {
    // Example: wxID_FILE3 gives index 2. An index past the current count is ignored.
    const std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
    if (index >= recent_->GetCount()) {
        return;
    }
    // The path is read before settleUnsavedChanges, because saving there through Save As calls
    // remember and can shift the list's indices.
    const wxString file = recent_->GetHistoryFile(index);
    if (!settleUnsavedChanges()) {
        return;
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(file.utf8_string()), ec)) {
        showMessage(wxT("The project file ") + file +
                    wxT(" no longer exists; it is taken off the recent projects."));
        // A vanished file is dropped from the menu and from the stored list at once.
        recent_->RemoveFileFromHistory(index);
        saveRecentList();
        return;
    }
    open(file.utf8_string());
}

// ---- Unsaved changes ----

UnsavedChangesAnswer OpenProject::askAboutUnsavedChanges() {
    // The test hook answers in place of the dialog.
    if (frame_.unsavedChangesQuestion) {
        return frame_.unsavedChangesQuestion();
    }
    const std::string& projectName = frame_.model.projectName;
    const wxString name =
        projectName.empty() ? wxString(wxT("the new project")) : wxString::FromUTF8(projectName);
    wxMessageDialog question(&frame_, wxT("Save the changes to ") + name + wxT("?"),
                             wxT("Unsaved changes"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    question.SetYesNoCancelLabels(wxT("Save"), wxT("Discard"), wxT("Cancel"));
    // Any other result, including closing the dialog, counts as Cancel.
    switch (question.ShowModal()) {
    case wxID_YES:
        return UnsavedChangesAnswer::Save;
    case wxID_NO:
        return UnsavedChangesAnswer::Discard;
    default:
        return UnsavedChangesAnswer::Cancel;
    }
}

bool OpenProject::settleUnsavedChanges() {
    if (!hasUnsavedChanges()) {
        return true;
    }
    switch (askAboutUnsavedChanges()) {
    case UnsavedChangesAnswer::Save:
        // save is false when writing fails or the Save As chooser is cancelled, so the pending
        // action stops.
        return save();
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

// ---- New, Save, Save As ----

bool OpenProject::startAt(const std::string& chosen) {
    const veldra::ProjectPaths paths = veldra::projectPathsFor(fs::path(chosen));
    const fs::path projectFile = veldra::projectFilePath(paths);
    std::error_code ec;
    // An existing project file is never overwritten; the user is pointed to Open instead.
    if (fs::exists(projectFile, ec)) {
        showMessage(wxT("There is a project already: ") + wxString::FromUTF8(projectFile.string()) +
                    wxT("\nOpen it with File > Open Project, or choose another name."));
        return false;
    }
    // Each step returns an optional error text; a value means failure.
    if (const auto error = veldra::createProjectDirectories(paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    // The current pages become the new project's content, so Save As keeps every entry.
    const veldra::ProjectData project = frame_.projectData();
    if (const auto error = veldra::saveProjectFile(project, paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    // The model takes the new paths only after the file is written, so a failure leaves the old
    // project in place.
    veldra::applyProjectPaths(frame_.model, paths);
    saved_ = project;
    remember(projectFile.string());
    frame_.updateTitle();
    frame_.SetStatusText(wxT("Opened ") + wxString::FromUTF8(projectFile.string()));
    // The next chooser starts in the folder that holds the new project directory.
    setStartDirectory(fs::path(paths.projectDirectory).parent_path().string());
    return true;
}

bool OpenProject::save() {
    // An empty projectDirectory means the pages were never saved to a project yet.
    if (frame_.model.projectDirectory.empty()) {
        return saveAs();
    }
    const veldra::ProjectData project = frame_.projectData();
    const veldra::ProjectPaths paths = veldra::projectPathsOf(frame_.model);
    if (const auto error = veldra::saveProjectFile(project, paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    saved_ = project;
    frame_.updateTitle();
    frame_.SetStatusText(wxT("Saved ") +
                         wxString::FromUTF8(veldra::projectFilePath(paths).string()));
    return true;
}

bool OpenProject::saveAs() {
    const std::optional<std::string> chosen = askNewProjectPath(startDirectory());
    // A cancelled chooser short-circuits to false.
    return chosen && startAt(*chosen);
}

// A cancelled chooser, directories that cannot be created or a project already there leave the
// project as it was.
void OpenProject::startNew() {
    // Without a project nothing is lost: the entries go into the new project's file.
    if (!frame_.model.projectDirectory.empty() && !settleUnsavedChanges()) {
        return;
    }
    saveAs();
}

// GTK's open-style chooser cannot return a file that does not exist yet: New Project asks with
// a save-style one, in which a new name can be typed.
std::optional<std::string> OpenProject::askNewProjectPath(const wxString& startDirectory) {
    if (frame_.newProjectChooser) {
        return frame_.newProjectChooser(startDirectory);
    }
    wxFileDialog chooser(&frame_, wxT("Choose a file"), startDirectory, wxEmptyString, wxT("*.*"),
                         wxFD_SAVE);
    return chooseFile(chooser);
}

// ---- Open ----

std::optional<std::string> OpenProject::askProjectFile(const wxString& startDirectory) {
    if (frame_.openProjectChooser) {
        return frame_.openProjectChooser(startDirectory);
    }
    wxFileDialog chooser(&frame_, wxT("Open Project"), startDirectory, wxEmptyString,
                         wxT("VELDRA projects (*.veldra)|*.veldra|All files|*"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return chooseFile(chooser);
}

void OpenProject::chooseAndOpen() {
    if (!settleUnsavedChanges()) {
        return;
    }
    const std::optional<std::string> chosen = askProjectFile(startDirectory());
    // An empty path is treated like a cancelled choice.
    if (chosen && !chosen->empty()) {
        open(*chosen);
    }
}

bool OpenProject::open(const std::string& path) {
    veldra::OpenedProject opened = veldra::openProject(fs::path(path));
    if (!opened.ok()) {
        showMessage(wxString::FromUTF8(opened.error));
        return false;
    }
    frame_.showOpenedProject(opened.project, std::move(opened.state));
    // The baseline is read back from the filled pages rather than taken from opened.project, so
    // what the pages make of the file does not show up as an unsaved change.
    saved_ = frame_.projectData();
    const fs::path projectFile = veldra::projectFilePath(opened.paths);
    remember(projectFile.string());
    frame_.updateTitle();
    frame_.SetStatusText(wxT("Opened ") + wxString::FromUTF8(projectFile.string()));
    setStartDirectory(opened.paths.projectDirectory);
    // Missing files are reported after the project is open; opening still counts as a success.
    if (!opened.missingFiles.empty()) {
        showMessage(
            wxString::FromUTF8(veldra::missingFilesMessage(projectFile, opened.missingFiles)));
    }
    return true;
}
