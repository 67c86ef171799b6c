/*
 * Builds the main window and acts as the PageHost that every page talks to. The constructor
 * creates the three shared file choosers, then the nine pages in one notebook, the status bar and
 * the menu bar. File commands go to the OpenProject member, while View and Help open the head
 * maps, the manual and the About text. The model state lives in the frame: projectData gathers
 * what every page holds, and modelChanged and showOpenedProject push the state back to every page.
 * An idle handler recomputes the title, so the unsaved-changes mark follows every edit without the
 * pages reporting.
 */
#include "app/gui2Frm.h"

#include "app/manual_window.h"
#include "pages/boundary_conditions_page.h"
#include "pages/discretization_page.h"
#include "pages/modpath_page.h"
#include "pages/obs_points_page.h"
#include "pages/output_control_page.h"
#include "pages/parameters_page.h"
#include "pages/proof_export_page.h"
#include "pages/recharge_wells_page.h"
#include "pages/solver_page.h"
#include "ui/handler_failure.h"
#include "ui/message_box.h"
#include "ui/user_messages.h"
#include "views/map_views.h"
#include "writers/page_writes.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/persist/toplevel.h>
#include <wx/sizer.h>

namespace {

const wxString kProgramTitle = wxT("VELDRA: GIS - MODFLOW Interface");

wxFileDialog* createOpenChooser(wxWindow* parent) {
    return new wxFileDialog(parent, wxT("Choose a file"), wxEmptyString, wxEmptyString, wxT("*.*"),
                            wxFD_OPEN);
}

} // namespace

gui2Frm::gui2Frm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), project_(*this) {
    // Every slot of choosers_ is filled before anything else, since chooser() dereferences a slot
    // without checking it.
    for (wxFileDialog*& chooser : choosers_) {
        chooser = createOpenChooser(this);
    }
    createPages();
    CreateStatusBar();
    SetStatusText(wxT("Start with File > New Project, then fill the pages from left to right."));
    // The menu bar comes after the status bar, which is where wxWidgets shows each item's help
    // text.
    createMenuBar();
    // Closing goes through closeWindow, so it settles unsaved changes before the frame is
    // destroyed.
    Bind(wxEVT_CLOSE_WINDOW, &gui2Frm::closeWindow, this);
    // Sets the first title now; after this the idle handler keeps it current.
    updateTitle();
    Bind(wxEVT_IDLE, &gui2Frm::updateTitleWhenIdle, this);
    SetIcon(wxNullIcon);
    SetMinSize(wxSize(760, 480));
    // This size lasts only until rememberGeometry restores a saved one. It is at least the minimum
    // size set just before.
    SetSize(defaultSize());
    Center();
}

gui2Frm::~gui2Frm() {
    // wxGTK gives a dialog created before its parent is shown no parent at all, so the choosers
    // would outlive the frame: delete them with it.
    for (wxFileDialog* chooser : choosers_) {
        delete chooser;
    }
}

wxSize gui2Frm::defaultSize() {
    return wxSize(1180, 660);
}

void gui2Frm::createPages() {
    auto* notebook =
        new wxNotebook(this, wxID_ANY, wxDefaultPosition, initialPageSize() + wxSize(10, 40));
    // The pages receive only the PageHost side of the frame.
    PageHost& host = *this;
    // The order of this list is the tab order, and projectData, modelChanged and showOpenedProject
    // visit the pages in the same order.
    pages_ = {
        new DiscretizationPage(notebook, host),
        new ParametersPage(notebook, host),
        new BoundaryConditionsPage(notebook, host),
        new RechargeWellsPage(notebook, host),
        new OutputControlPage(notebook, host),
        new ProofExportPage(notebook, host),
        new ModpathPage(notebook, host),
        new SolverPage(notebook, host),
        new ObsPointsPage(notebook, host),
    };
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 with wxEXPAND lets the notebook fill the frame, with a 4-pixel border on every
    // side.
    frameSizer->Add(notebook, 1, wxEXPAND | wxALL, 4);
    SetSizer(frameSizer);
}

// The stock ids bring stock help texts about "documents" to the status bar: every item says
// what it does in VELDRA instead.
void gui2Frm::createMenuBar() {
    auto* menuBar = new wxMenuBar();

    auto* fileMenu = new wxMenu();
    fileMenu->Append(wxID_NEW, wxT("New Project"), wxT("Start a project in a folder of its own"));
    fileMenu->Append(wxID_OPEN, wxT("Open Project"), wxT("Open a project file"));
    fileMenu->Append(wxID_SAVE, wxT("Save Project\tCtrl+S"),
                     wxT("Save the pages into the project file"));
    fileMenu->Append(wxID_SAVEAS, wxT("Save Project As"), wxT("Save the pages as a new project"));
    // The Recent Projects submenu sits between Save As and Exit. OpenProject binds the wxID_FILE1
    // to wxID_FILE9 range to it.
    project_.addRecentProjectsMenu(fileMenu);
    fileMenu->Append(wxID_EXIT, wxT("Exit"), wxT("Close VELDRA"));
    menuBar->Append(fileMenu, wxT("File"));

    auto* viewMenu = new wxMenu();
    wxMenuItem* headMaps = viewMenu->Append(wxID_ANY, wxT("Head maps..."),
                                            wxT("Show the transferred head grids as maps"));
    menuBar->Append(viewMenu, wxT("View"));

    auto* helpMenu = new wxMenu();
    helpMenu->Append(wxID_HELP_CONTENTS, wxT("Help Topics"),
                     wxT("Show the contents of the manual"));
    wxMenuItem* manual = helpMenu->Append(wxID_ANY, wxT("Manual"), wxT("Show the manual"));
    helpMenu->Append(wxID_ABOUT, wxT("About"), wxT("Show the version of VELDRA"));
    menuBar->Append(helpMenu, wxT("Help"));
    SetMenuBar(menuBar);

    // The File commands ignore the event and hand the work to OpenProject, which decides whether
    // to ask about unsaved changes.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { project_.startNew(); }, wxID_NEW);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { project_.chooseAndOpen(); }, wxID_OPEN);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { project_.save(); }, wxID_SAVE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { project_.saveAs(); }, wxID_SAVEAS);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    // Head maps and Manual were created with wxID_ANY, so the ids wxWidgets gave them are read
    // back to bind them.
    Bind(wxEVT_MENU, &gui2Frm::showHeadMaps, this, headMaps->GetId());
    Bind(wxEVT_MENU, &gui2Frm::showHelpTopics, this, wxID_HELP_CONTENTS);
    Bind(wxEVT_MENU, &gui2Frm::showManualStart, this, manual->GetId());
    Bind(wxEVT_MENU, &gui2Frm::showAbout, this, wxID_ABOUT);
}

// Kept under the frame's own window name, which stays "frame".
void gui2Frm::rememberGeometry() {
    // The saved size and position are stored under the window's name and written again when the
    // frame closes.
    wxPersistenceManager::Get().RegisterAndRestore(this);
}

// ---- What the pages ask of the window ----

veldra::ProjectData gui2Frm::projectData() const {
    // Each call starts from an empty ProjectData, and every page adds its part through collect. It
    // runs on every idle event through hasUnsavedChanges.
    veldra::ProjectData project;
    for (const NotebookPage* page : pages_) {
        page->collect(project);
    }
    return project;
}

bool gui2Frm::reportPageWrite(const veldra::PageWrite& write) {
    // Warnings are shown first, even when the write then turns out to have failed.
    for (const std::string& warning : write.warnings) {
        showMessage(wxString::FromUTF8(warning));
    }
    // A failed write shows its problems and returns false. No confirmation is shown and the status
    // bar does not claim a write.
    if (!write.ok()) {
        reportNotWritten(wxString::FromUTF8(write.subject), write.problems, write.severalFiles);
        return false;
    }
    reportWritten(write.written);
    if (!write.confirmation.empty()) {
        showMessage(wxString::FromUTF8(write.confirmation));
    }
    return true;
}

void gui2Frm::reportWritten(const std::vector<std::filesystem::path>& files) {
    // The status text is the list of written files followed by statusFolderSuffix for those files.
    SetStatusText(wxString::FromUTF8(veldra::wroteText(files)) + statusFolderSuffix(files));
}

void gui2Frm::reportNotWritten(const wxString& what, const std::vector<std::string>& problems,
                               bool several) {
    // The same problems go to both places: shortened in the status bar and in full in a message
    // box.
    SetStatusText(notWrittenStatus(what, problems, several));
    showMessage(notWrittenMessage(what, problems, several));
}

void gui2Frm::showStatus(const wxString& text) {
    SetStatusText(text);
}

void gui2Frm::modelChanged() {
    for (NotebookPage* page : pages_) {
        // Each page gets a reference to the same shared model.
        page->showModel(model);
    }
}

wxFileDialog& gui2Frm::chooser(SharedChooser which) {
    // SharedChooser values index choosers_ directly, so the enum order must match the order of the
    // three slots.
    return *choosers_[static_cast<std::size_t>(which)];
}

// ---- The open project ----

bool gui2Frm::openProjectFile(const std::string& path) {
    return project_.open(path);
}

bool gui2Frm::hasUnsavedChanges() const {
    return project_.hasUnsavedChanges();
}

wxFileHistory* gui2Frm::recentProjects() const {
    return project_.recentProjects();
}

void gui2Frm::showOpenedProject(const veldra::ProjectData& project, ModelState state) {
    // All pages are filled before the model is replaced. The second loop then shows the new state
    // to each page, first as the current model and then as a freshly opened one.
    for (NotebookPage* page : pages_) {
        page->fill(project);
    }
    model = std::move(state);
    for (NotebookPage* page : pages_) {
        page->showModel(model);
        page->showOpenedModel(model);
    }
}

void gui2Frm::updateTitle() {
    // Example: project "demo" with unsaved changes gives "*demo - VELDRA: GIS - MODFLOW
    // Interface"; with no project name it is just the program title.
    wxString title = kProgramTitle;
    if (!model.projectName.empty()) {
        title = wxString::FromUTF8(model.projectName) + wxT(" - ") + title;
    }
    if (hasUnsavedChanges()) {
        title = wxT("*") + title;
    }
    // This runs on every idle event, so SetTitle is called only when the text actually differs.
    if (GetTitle() != title) {
        SetTitle(title);
    }
}

// The pages change through many handlers; comparing with the saved project when the window is
// idle keeps the mark right without each of them having to report.
void gui2Frm::updateTitleWhenIdle(wxIdleEvent& event) {
    updateTitle();
    // Skip lets other idle handlers still receive the event.
    event.Skip();
}

// ---- Menu commands ----

// Closing asks first when the pages hold unsaved changes; Cancel keeps the window open.
void gui2Frm::closeWindow(wxCloseEvent& event) {
    // CanVeto is false when the close is forced; then the window goes without asking.
    // settleUnsavedChanges is false on Cancel or when the save fails.
    if (event.CanVeto() && !project_.settleUnsavedChanges()) {
        event.Veto();
        return;
    }
    // Once wxEVT_CLOSE_WINDOW is bound, the frame has to destroy itself explicitly.
    Destroy();
}

// Both open the manual shipped with VELDRA: Help Topics at its contents, Manual at its start.
void gui2Frm::showHelpTopics(wxCommandEvent& /*event*/) {
    // "contents" is used as the anchor within the manual's HTML.
    showManual(this, wxT("contents"));
}

void gui2Frm::showManualStart(wxCommandEvent& /*event*/) {
    showManual(this, wxEmptyString);
}

void gui2Frm::showAbout(wxCommandEvent& /*event*/) {
    // VELDRA_VERSION is a macro expanded at build time into the version text.
    showMessage(wxT("VELDRA ") + wxString(VELDRA_VERSION) +
                wxT("\nGIS - MODFLOW Interface\n\n"
                    "Prepares MODFLOW-2005 models from ESRI ASCII grids and well lists, "
                    "runs them and turns the saved heads back into grids for the GIS."));
}

void gui2Frm::showHeadMaps(wxCommandEvent& /*event*/) {
    ::showHeadMaps(this, model.exchangeDirectory, model.savedPeriods, model.savedLayers);
}

bool gui2Frm::ProcessEvent(wxEvent& event) {
    try {
        // Returning true after the failure marks the event as handled, so wxWidgets does not
        // process it further.
        return wxFrame::ProcessEvent(event);
    } catch (...) {
        reportHandlerFailure();
        return true;
    }
}
