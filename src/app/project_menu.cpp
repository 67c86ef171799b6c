#include "app/gui2Frm.h"

#include "app/message_box.h"
#include "model/project_workspace.h"

#include <filesystem>

// File > New Project: the chosen path becomes the project directory with its "mf_pre",
// "mf_post" and "exchange" subdirectories. A cancelled chooser, or directories that cannot be
// created, leave the project as it was.
void gui2Frm::Mnunewproject1119Click(wxCommandEvent& /*event*/) {
    const wxString startDirectory = WxOpenFileDialog->GetDirectory();
    const std::optional<std::string> chosen =
        newProjectChooser ? newProjectChooser(startDirectory) : askNewProjectPath(startDirectory);
    if (!chosen) {
        return;
    }
    const veldra::ProjectPaths paths = veldra::projectPathsFor(std::filesystem::path(*chosen));
    if (const auto error = veldra::createProjectDirectories(paths)) {
        showMessage(wxString::FromUTF8(*error));
        return;
    }
    veldra::applyProjectPaths(model, paths);
    // The shared chooser starts its next use where the project was chosen.
    const std::filesystem::path parent =
        std::filesystem::path(paths.projectDirectory).parent_path();
    WxOpenFileDialog->SetDirectory(wxString::FromUTF8(parent.string()));
}

std::optional<std::string> gui2Frm::askNewProjectPath(const wxString& startDirectory) {
    wxFileDialog chooser(this, wxT("Choose a file"), startDirectory, wxEmptyString, wxT("*.*"),
                         wxFD_SAVE);
    return chooseFile(chooser);
}

// There is no project file: a project is its directories and what the writers put there.
void gui2Frm::Mnuopenproject1030Click(wxCommandEvent& /*event*/) {}

void gui2Frm::Mnusaveproject1031Click(wxCommandEvent& /*event*/) {}

void gui2Frm::Mnusaveprojectas1038Click(wxCommandEvent& /*event*/) {}
