/*
 * Implements gui2Frm's File menu: New, Open, Save and Save As of the project file, the recent
 * projects, and the question about unsaved changes. projectData reads every page's controls into a
 * veldra::ProjectData, and fillPages writes one back. savedProject_ keeps the snapshot taken at
 * the last save or open; comparing it with a fresh snapshot decides the '*' in the title and
 * whether to ask before New, Open or a recent project replaces the pages. New and Save As both
 * pass through a chooser to startProjectAt, Open passes through openProjectFile, and each
 * remembers the project file in a wxFileHistory kept under /RecentProjects.
 */
#include "app/gui2Frm.h"

#include "ui/message_box.h"
#include "model/project_workspace.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "writers/project_opening.h"

#include <wx/confbase.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

// The File menu: New, Open, Save and Save As of the project file, the recent projects, and the
// question about unsaved changes.

namespace {

namespace fs = std::filesystem;

// The bare window title; updateTitle puts the project name and the unsaved mark in front of it.
const wxString kProgramTitle = wxT("VELDRA: GIS - MODFLOW Interface");
// Where the recent projects are kept in the user's configuration.
const wxString kRecentProjectsPath = wxT("/RecentProjects");

// Replaces the list's contents with `entries` in order; an empty vector leaves the list empty.
void fillList(wxListBox* list, const std::vector<std::string>& entries) {
    list->Clear();
    for (const std::string& entry : entries) {
        appendEntry(list, entry);
    }
}

// Splits on any whitespace, so "1 0  3" gives {"1","0","3"}, and an empty or blank text gives no
// tokens; differences in spacing therefore never count as a change.
std::vector<std::string> splitTokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

// Selects the radio button of `code` among `buttons` (codes "0", "1", ...); an empty code
// selects the group's hidden first button, so that no visible choice is made.
void selectRadioCode(const std::string& code, const std::vector<wxRadioButton*>& buttons) {
    // The code is compared with the index written in decimal: "2" selects buttons[2], while "02",
    // or "5" with three buttons, matches nothing and falls through.
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        if (code == std::to_string(n)) {
            buttons[n]->SetValue(true);
            return;
        }
    }
    // Reached for an empty or unmatched code; front() needs a non-empty vector, and both callers
    // pass two or three buttons.
    if (wxRadioButton* leader = buttons.front()->GetFirstInGroup()) {
        leader->SetValue(true);
    }
}

} // namespace

// A snapshot of everything the pages hold. It is both what gets saved and what hasUnsavedChanges
// compares, so a field missing here is neither saved nor noticed when changed.
veldra::ProjectData gui2Frm::projectData() const {
    veldra::ProjectData project;
    project.surfaces = entriesOf(WxListBoxLayerBottoms);
    project.stressPeriods = entriesOf(WxListBoxStressPeriods);
    // GetSelection gives wxNOT_FOUND when no item is chosen, and that value is stored as it is.
    project.lengthUnit = WxChoiceLengthUnit->GetSelection();
    project.timeUnit = WxChoiceTimeUnits->GetSelection();

    project.horConduct = entriesOf(WxListBoxHorConduct);
    project.vertConduct = entriesOf(WxListBoxVertConduct);
    project.specStorage = entriesOf(WxListBoxSpecStorage);
    project.specYield = entriesOf(WxListBoxSpecYield);
    // Layer types, averaging and vertical K mode come from the model state, not from controls.
    project.layerTypeTokens = splitTokens(model.layerTypeTokens);
    project.layerAveraging = model.layerAveraging;
    project.verticalKMode = model.verticalKMode;

    project.boundaryGrids = entriesOf(WxListBoxBoundaryCond);
    project.initialHeadGrids = entriesOf(WxListBoxInitialHeads);

    project.recharge = entriesOf(WxListBoxRecharge);
    project.wellLists = entriesOf(WxListBoxWells);
    project.rechargeUnit = WxChoiceRechUnits->GetSelection();
    project.dischargeUnit = WxChoiceDischargUnits->GetSelection();

    project.saveAllPeriods = WxCheckBoxSaveResAllStressPeriods->GetValue();
    project.savedPeriods = entriesOf(WxListBoxSaveResStressPeriods);
    project.saveAllLayers = WxCheckBoxSaveResAllLayers->GetValue();
    project.savedLayers = entriesOf(WxListBoxSaveResLayers);

    // The edit texts are kept as typed, in UTF-8, without being parsed.
    project.outerIterations = WxEditOuterIter->GetValue().utf8_string();
    project.innerIterations = WxEditInnerIterations->GetValue().utf8_string();
    project.headChangeCriterion = WxEditHeadChangeCrit->GetValue().utf8_string();
    project.residualCriterion = WxEditResidualCrit->GetValue().utf8_string();
    return project;
}

// Fills the controls of every page as if the entries had been typed; the model state is set
// by the caller.
void gui2Frm::fillPages(const veldra::ProjectData& project) {
    // Reverses projectData field by field, so that a snapshot taken after filling matches the
    // project.
    fillList(WxListBoxLayerBottoms, project.surfaces);
    fillList(WxListBoxStressPeriods, project.stressPeriods);
    WxChoiceLengthUnit->SetSelection(project.lengthUnit);
    WxChoiceTimeUnits->SetSelection(project.timeUnit);

    fillList(WxListBoxHorConduct, project.horConduct);
    fillList(WxListBoxVertConduct, project.vertConduct);
    fillList(WxListBoxSpecStorage, project.specStorage);
    fillList(WxListBoxSpecYield, project.specYield);
    // Codes "0", "1", "2" follow the order of the buttons in each list.
    selectRadioCode(project.layerAveraging,
                    {WxRadioButtonHarmonicMean, WxRadioButtonAverLog, WxRadioButtonAverArithLog});
    selectRadioCode(project.verticalKMode, {WxRadioButtonVertValues, WxRadioButtonRatioHV});

    fillList(WxListBoxBoundaryCond, project.boundaryGrids);
    fillList(WxListBoxInitialHeads, project.initialHeadGrids);

    fillList(WxListBoxRecharge, project.recharge);
    fillList(WxListBoxWells, project.wellLists);
    WxChoiceRechUnits->SetSelection(project.rechargeUnit);
    WxChoiceDischargUnits->SetSelection(project.dischargeUnit);

    WxCheckBoxSaveResAllStressPeriods->SetValue(project.saveAllPeriods);
    fillList(WxListBoxSaveResStressPeriods, project.savedPeriods);
    WxCheckBoxSaveResAllLayers->SetValue(project.saveAllLayers);
    fillList(WxListBoxSaveResLayers, project.savedLayers);

    // ChangeValue, unlike SetValue, sends no text-change event, so filling does not look like
    // typing to the handlers.
    WxEditOuterIter->ChangeValue(wxString::FromUTF8(project.outerIterations));
    WxEditInnerIterations->ChangeValue(wxString::FromUTF8(project.innerIterations));
    WxEditHeadChangeCrit->ChangeValue(wxString::FromUTF8(project.headChangeCriterion));
    WxEditResidualCrit->ChangeValue(wxString::FromUTF8(project.residualCriterion));
}

// The count labels of the pages show the layers and stress periods of the DIS file the opened
// project wrote, as an Insert on their page would.
void gui2Frm::showModelCounts() {
    // Without a written DIS file the labels keep what they show.
    if (!model.disWritten) {
        return;
    }
    const wxString layers = wxString::Format(wxT("%ld"), long{model.layerCount()});
    const wxString periods =
        wxString::Format(wxT("%ld"), static_cast<long>(model.stressPeriodCount));
    // The layer count goes to two labels, and the stress period count to the Recharge+Wells page.
    for (auto [label, text] : {std::pair{WxStaticTextParamInfoNumLayers, layers},
                               std::pair{WxStaticTextInfoNumLayersCount, layers},
                               std::pair{WxStaticTextRechWellNUmStressPeriods, periods}}) {
        setBoldLabelText(label, text);
    }
}

// The whole snapshot is compared, so an edit that is undone again counts as no change.
bool gui2Frm::hasUnsavedChanges() const {
    return projectData() != savedProject_;
}

// For example, project "demo" with changes gives "*demo - VELDRA: GIS - MODFLOW Interface".
void gui2Frm::updateTitle() {
    wxString title = kProgramTitle;
    if (!model.projectName.empty()) {
        title = wxString::FromUTF8(model.projectName) + wxT(" - ") + title;
    }
    if (hasUnsavedChanges()) {
        title = wxT("*") + title;
    }
    // Runs on every idle event, so the title is set only when it differs.
    if (GetTitle() != title) {
        SetTitle(title);
    }
}

// The pages change through many handlers; comparing with the saved project when the window
// is idle keeps the mark right without each of them having to report.
void gui2Frm::OnIdleUpdateTitle(wxIdleEvent& event) {
    updateTitle();
    // Skip lets the other idle handlers see the event too.
    event.Skip();
}

// ---- Recent projects ----

void gui2Frm::CreateRecentProjectsMenu(wxMenu* fileMenu) {
    // Nine entries with ids wxID_FILE1 to wxID_FILE9, the same range that the Bind below routes to
    // OnRecentProject.
    recentProjects_ = std::make_unique<wxFileHistory>(9, wxID_FILE1);
    auto* recentMenu = new wxMenu();
    fileMenu->AppendSubMenu(recentMenu, wxT("Recent Projects"));
    recentProjects_->UseMenu(recentMenu);
    wxConfigBase* config = wxConfigBase::Get();
    // Without a configuration object, the menu starts empty.
    if (config != nullptr) {
        // The trailing "/" makes the whole path the group; the changer restores the previous path
        // when it goes out of scope.
        wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
        recentProjects_->Load(*config);
    }
    Bind(wxEVT_MENU, &gui2Frm::OnRecentProject, this, wxID_FILE1, wxID_FILE9);
}

void gui2Frm::rememberProject(const std::string& projectFile) {
    // AddFileToHistory puts the file first; a file already listed moves to the front.
    recentProjects_->AddFileToHistory(wxString::FromUTF8(projectFile));
    if (wxConfigBase* config = wxConfigBase::Get()) {
        {
            wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
            recentProjects_->Save(*config);
        }
        config->Flush();
    }
}

void gui2Frm::OnRecentProject(wxCommandEvent& event) {
    // wxID_FILE1 gives index 0 and wxID_FILE9 gives index 8.
    const std::size_t index = static_cast<std::size_t>(event.GetId() - wxID_FILE1);
    // The menu id can lie beyond the entries the history holds.
    if (index >= recentProjects_->GetCount()) {
        return;
    }
    // The name is read before the question, because answering Save can start a new project, which
    // is added to the front of the history and shifts the entries.
    const wxString file = recentProjects_->GetHistoryFile(index);
    if (!settleUnsavedChanges()) {
        return;
    }
    std::error_code ec;
    // The error_code overload means that a path which cannot be checked counts as missing rather
    // than throwing.
    if (!fs::is_regular_file(fs::path(file.utf8_string()), ec)) {
        showMessage(wxT("The project file ") + file +
                    wxT(" no longer exists; it is taken off the recent projects."));
        recentProjects_->RemoveFileFromHistory(index);
        if (wxConfigBase* config = wxConfigBase::Get()) {
            // The group is deleted before saving, so the stored list holds only the entries that
            // remain.
            config->DeleteGroup(kRecentProjectsPath);
            wxConfigPathChanger at(config, kRecentProjectsPath + wxT("/"));
            recentProjects_->Save(*config);
        }
        return;
    }
    // openProjectFile reports its own failures.
    openProjectFile(file.utf8_string());
}

// ---- Unsaved changes ----

gui2Frm::UnsavedChangesAnswer gui2Frm::askAboutUnsavedChanges() {
    // When unsavedChangesQuestion is set, its answer is used and no dialog is shown.
    if (unsavedChangesQuestion) {
        return unsavedChangesQuestion();
    }
    const wxString name = model.projectName.empty() ? wxString(wxT("the new project"))
                                                    : wxString::FromUTF8(model.projectName);
    wxMessageDialog question(this, wxT("Save the changes to ") + name + wxT("?"),
                             wxT("Unsaved changes"), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    question.SetYesNoCancelLabels(wxT("Save"), wxT("Discard"), wxT("Cancel"));
    // Closing the dialog or pressing Escape gives neither Yes nor No, so it counts as Cancel.
    switch (question.ShowModal()) {
    case wxID_YES:
        return UnsavedChangesAnswer::Save;
    case wxID_NO:
        return UnsavedChangesAnswer::Discard;
    default:
        return UnsavedChangesAnswer::Cancel;
    }
}

// True means the caller may go on to replace the pages: there is nothing to lose, the user chose
// Discard, or the save succeeded.
bool gui2Frm::settleUnsavedChanges() {
    if (!hasUnsavedChanges()) {
        return true;
    }
    switch (askAboutUnsavedChanges()) {
    case UnsavedChangesAnswer::Save:
        return saveProject();
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        break;
    }
    return false;
}

// ---- Menu commands ----

bool gui2Frm::startProjectAt(const std::string& chosen) {
    // Each check and write comes before the model changes, so any refusal leaves the open project,
    // its snapshot and its title as they were.
    const veldra::ProjectPaths paths = veldra::projectPathsFor(fs::path(chosen));
    const fs::path projectFile = veldra::projectFilePath(paths);
    std::error_code ec;
    if (fs::exists(projectFile, ec)) {
        showMessage(wxT("There is a project already: ") + wxString::FromUTF8(projectFile.string()) +
                    wxT("\nOpen it with File > Open Project, or choose another name."));
        return false;
    }
    // An engaged optional carries the failure text, and nothing else follows.
    if (const auto error = veldra::createProjectDirectories(paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    const veldra::ProjectData project = projectData();
    if (const auto error = veldra::saveProjectFile(project, paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    veldra::applyProjectPaths(model, paths);
    // The snapshot is the data just written, so the title loses its '*'.
    savedProject_ = project;
    rememberProject(projectFile.string());
    updateTitle();
    SetStatusText(wxT("Opened ") + wxString::FromUTF8(projectFile.string()));
    // The shared chooser starts its next use where the project was chosen.
    WxOpenFileDialog->SetDirectory(
        wxString::FromUTF8(fs::path(paths.projectDirectory).parent_path().string()));
    return true;
}

bool gui2Frm::saveProject() {
    // With no project yet, Save goes through the chooser just as Save As does.
    if (model.projectDirectory.empty()) {
        return saveProjectAs();
    }
    const veldra::ProjectData project = projectData();
    const veldra::ProjectPaths paths = veldra::projectPathsOf(model);
    if (const auto error = veldra::saveProjectFile(project, paths)) {
        showMessage(wxString::FromUTF8(*error));
        return false;
    }
    savedProject_ = project;
    updateTitle();
    SetStatusText(wxT("Saved ") + wxString::FromUTF8(veldra::projectFilePath(paths).string()));
    return true;
}

bool gui2Frm::saveProjectAs() {
    // newProjectChooser, when set, replaces the dialog; a cancelled choice yields no path and
    // returns false.
    const wxString startDirectory = WxOpenFileDialog->GetDirectory();
    const std::optional<std::string> chosen =
        newProjectChooser ? newProjectChooser(startDirectory) : askNewProjectPath(startDirectory);
    return chosen && startProjectAt(*chosen);
}

// File > New Project: the chosen path becomes the project directory with its "mf_pre",
// "mf_post" and "exchange" subdirectories and its project file, which holds the pages'
// entries (they stay on the pages). A cancelled chooser, directories that cannot be created
// or a project already there leave the project as it was.
void gui2Frm::Mnunewproject1119Click(wxCommandEvent& /*event*/) {
    // Without a project nothing is lost: the entries go into the new project's file.
    if (!model.projectDirectory.empty() && !settleUnsavedChanges()) {
        return;
    }
    saveProjectAs();
}

// wxFD_SAVE lets a name that does not exist yet be typed.
std::optional<std::string> gui2Frm::askNewProjectPath(const wxString& startDirectory) {
    wxFileDialog chooser(this, wxT("Choose a file"), startDirectory, wxEmptyString, wxT("*.*"),
                         wxFD_SAVE);
    return chooseFile(chooser);
}

// Order matters: the pages are filled and the model replaced before the labels and counts are
// drawn from them. The snapshot is then taken from the controls, not from opened.project, so that
// the comparison is made against exactly what the pages hold.
bool gui2Frm::openProjectFile(const std::string& path) {
    veldra::OpenedProject opened = veldra::openProject(fs::path(path));
    if (!opened.ok()) {
        showMessage(wxString::FromUTF8(opened.error));
        return false;
    }
    fillPages(opened.project);
    model = std::move(opened.state);
    refreshListLabels();
    showModelCounts();
    savedProject_ = projectData();
    const fs::path projectFile = veldra::projectFilePath(opened.paths);
    rememberProject(projectFile.string());
    updateTitle();
    SetStatusText(wxT("Opened ") + wxString::FromUTF8(projectFile.string()));
    // The next choice starts inside the opened project's directory, while startProjectAt uses the
    // parent of the new one.
    WxOpenFileDialog->SetDirectory(wxString::FromUTF8(opened.paths.projectDirectory));
    // Referenced files that are missing do not stop the opening; they are reported once the pages
    // are filled.
    if (!opened.missingFiles.empty()) {
        showMessage(
            wxString::FromUTF8(veldra::missingFilesMessage(projectFile, opened.missingFiles)));
    }
    return true;
}

void gui2Frm::Mnuopenproject1030Click(wxCommandEvent& /*event*/) {
    // Cancelling the question keeps the current project and does not show the chooser.
    if (!settleUnsavedChanges()) {
        return;
    }
    const wxString startDirectory = WxOpenFileDialog->GetDirectory();
    std::optional<std::string> chosen;
    if (openProjectChooser) {
        chosen = openProjectChooser(startDirectory);
    } else {
        wxFileDialog chooser(this, wxT("Open Project"), startDirectory, wxEmptyString,
                             wxT("VELDRA projects (*.veldra)|*.veldra|All files|*"),
                             wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        chosen = chooseFile(chooser);
    }
    // An empty path is treated like a cancelled chooser.
    if (chosen && !chosen->empty()) {
        openProjectFile(*chosen);
    }
}

void gui2Frm::Mnusaveproject1031Click(wxCommandEvent& /*event*/) {
    // Failures have already been reported to the user, so the result is not needed here.
    saveProject();
}

void gui2Frm::Mnusaveprojectas1038Click(wxCommandEvent& /*event*/) {
    saveProjectAs();
}
