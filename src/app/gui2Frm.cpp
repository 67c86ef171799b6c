#include "app/gui2Frm.h"

#include "app/manual_window.h"
#include "app/map_bindings.h"
#include "ui/message_box.h"
#include "ui/user_messages.h"
#include "pages/list_entries.h"
#include "writers/page_writes.h"

#include <wx/filehistory.h>
#include <wx/persist/toplevel.h>
#include <wx/sizer.h>

// Every handler is bound by exactly one row; events no row names get the default processing.
// clang-format off
wxBEGIN_EVENT_TABLE(gui2Frm, wxFrame)
    EVT_CLOSE(gui2Frm::OnClose)
    EVT_MENU(ID_MNU_NEWPROJECT_1119, gui2Frm::Mnunewproject1119Click)
    EVT_MENU(ID_MNU_OPENPROJECT_1030, gui2Frm::Mnuopenproject1030Click)
    EVT_MENU(ID_MNU_SAVEPROJECT_1031, gui2Frm::Mnusaveproject1031Click)
    EVT_MENU(ID_MNU_SAVEPROJECTAS_1038, gui2Frm::Mnusaveprojectas1038Click)
    EVT_MENU(ID_MNU_EXIT_1032, gui2Frm::Mnuexit1032Click)
    EVT_MENU(ID_MNU_HELPTOPICS_1034, gui2Frm::Mnuhelptopics1034Click)
    EVT_MENU(ID_MNU_MANUAL_1035, gui2Frm::Mnumanual1035Click)
    EVT_MENU(ID_MNU_ABOUT_1036, gui2Frm::Mnuabout1036Click)
    EVT_BUTTON(ID_WXBUTTONTRANSFERTOGIS, gui2Frm::WxButtonTransferToGISClick)
    EVT_BUTTON(ID_WXBUTTONSAVERUNMODFLOW, gui2Frm::WxButtonSaveRunModflowClick)
    EVT_BUTTON(ID_WXBUTTONADDSAVELAYER, gui2Frm::WxButtonAddSaveLayerClick)
    EVT_BUTTON(ID_WXBUTTONADDSAVEPERIOD, gui2Frm::WxButtonAddSavePeriodClick)
    EVT_BUTTON(ID_WXBUTTONSAVEOUTPUTCONTROL, gui2Frm::WxButtonSaveOutputControlClick)
    EVT_CHECKBOX(ID_WXCHECKBOXSAVERESALLLAYERS, gui2Frm::WxCheckBoxSaveResAllLayersClick)
    EVT_LISTBOX(ID_WXLISTBOXSAVERESLAYERS, gui2Frm::WxListBoxSaveResLayersSelected)
    EVT_CHECKBOX(ID_WXCHECKBOXSAVERESALLSTRESSPERIODS, gui2Frm::WxCheckBoxSaveResAllStressPeriodsClick)
    EVT_LISTBOX(ID_WXLISTBOXSAVERESSTRESSPERIODS, gui2Frm::WxListBoxSaveResStressPeriodsSelected)
    EVT_BUTTON(ID_WXBUTTONRECHWELLSSAVEMODFLOW, gui2Frm::WxButtonRechWellsSaveModflowClick)
    EVT_BUTTON(ID_WXBUTTONWELLSDELETE, gui2Frm::WxButtonWellsDeleteClick)
    EVT_BUTTON(ID_WXBUTTONWELLSINSERT, gui2Frm::WxButtonWellsInsertClick)
    EVT_BUTTON(ID_WXBUTTONRECHCLEAR, gui2Frm::WxButtonRechClearClick)
    EVT_BUTTON(ID_WXBUTTONRECHINSERT, gui2Frm::WxButtonRechInsertClick)
    EVT_BUTTON(ID_WXBUTTONSAVEBOUNDARYCONDINITIALHEADS, gui2Frm::WxButtonSaveBoundaryCondInitialHeadsClick)
    EVT_BUTTON(ID_WXBUTTONCLEARINITIALHEADS, gui2Frm::WxButtonClearInitialHeadsClick)
    EVT_BUTTON(ID_WXBUTTONINSERTINITIALHEADS, gui2Frm::WxButtonInsertInitialHeadsClick)
    EVT_BUTTON(ID_WXBUTTONCLEARBOUNDARYCOND, gui2Frm::WxButtonClearBoundaryCondClick)
    EVT_BUTTON(ID_WXBUTTONINSERTBOUNDARYCOND, gui2Frm::WxButtonInsertBoundaryCondClick)
    EVT_RADIOBUTTON(ID_WXRADIOBUTTONVERTVALUES, gui2Frm::WxRadioButtonVertValuesClick)
    EVT_RADIOBUTTON(ID_WXRADIOBUTTONRATIOHV, gui2Frm::WxRadioButtonRatioHVClick)
    EVT_RADIOBUTTON(ID_WXRADIOBUTTONAVERARITHLOG, gui2Frm::WxRadioButtonAverArithLogClick)
    EVT_RADIOBUTTON(ID_WXRADIOBUTTONAVERLOG, gui2Frm::WxRadioButtonAverLogClick)
    EVT_RADIOBUTTON(ID_WXRADIOBUTTONHARMONICMEAN, gui2Frm::WxRadioButtonHarmonicMeanClick)
    EVT_BUTTON(ID_WXBUTTONDELSPECSTORAGE, gui2Frm::WxButtonDelSpecStorageClick)
    EVT_BUTTON(ID_WXBUTTONDELVERTCONDUCT, gui2Frm::WxButtonDelVertConductClick)
    EVT_BUTTON(ID_WXBUTTONDELHORCONDUCT, gui2Frm::WxButtonDelHorConductClick)
    EVT_BUTTON(ID_WXBUTTONSAVEPARAMETERSMODFLOW, gui2Frm::WxButtonSaveParametersModflowClick)
    EVT_BUTTON(ID_WXBUTTONINSERTSPECSTORAGE, gui2Frm::WxButtonInsertSpecStorageClick)
    EVT_BUTTON(ID_WXBUTTONINSERTVERTCONDUCT, gui2Frm::WxButtonInsertVertConductClick)
    EVT_BUTTON(ID_WXBUTTONINSERTHORCONDUCT, gui2Frm::WxButtonInsertHorConductClick)
    EVT_BUTTON(ID_WXBUTTONDELSTRESSPERIODS, gui2Frm::WxButtonDelStressPeriodsClick)
    EVT_BUTTON(ID_WXBUTTONDELLAYERBOTTOMS, gui2Frm::WxButtonDelLayerBottomsClick)
    EVT_BUTTON(ID_WXBUTTONSHOWSTRUCTURE, gui2Frm::WxButtonShowStructureClick)
    EVT_BUTTON(ID_WXBUTTONSAVEDISFILE, gui2Frm::WxButtonSaveDisFileClick)
    EVT_BUTTON(ID_WXBUTTONINSERTPERIOD, gui2Frm::WxButtonInsertPeriodClick)
    EVT_BUTTON(ID_WXBUTTONINSERTLAYERBOTTOM, gui2Frm::WxButtonInsertLayerBottomClick)
    EVT_BUTTON(ID_WXBUTTONINSERTSPECYIELD, gui2Frm::WxButtonInsertSpecYieldClick)
    EVT_BUTTON(ID_WXBUTTONDELSPECYIELD, gui2Frm::WxButtonDelSpecYieldClick)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    const wxString kChooserMessage = wxT("Choose a file");
    const wxString kChooserWildcard = wxT("*.*");

    // The room a page has in the window at its default size. GTK sizes the pages only once
    // the window is shown; until then they are laid out for this size.
    const wxSize kInitialPageSize(1150, 530);

    wxPanel* addPage(wxNotebook * notebook, wxWindowID id, const wxString& title) {
        auto* page = new wxPanel(notebook, id, wxDefaultPosition, kInitialPageSize,
                                 wxTAB_TRAVERSAL | wxNO_BORDER);
        notebook->AddPage(page, title, false);
        return page;
    }

    wxFileDialog* createOpenChooser(wxWindow * parent) {
        return new wxFileDialog(parent, kChooserMessage, wxEmptyString, wxEmptyString,
                                kChooserWildcard, wxFD_OPEN);
    }

} // namespace

gui2Frm::gui2Frm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
    CreateGUIControls();
    bindMapViews(*this);
}

gui2Frm::~gui2Frm() {
    // wxGTK gives a dialog created before its parent is shown no parent at all, so the choosers
    // would outlive the frame: delete them with it.
    delete WxOpenFileDialog;
    delete WxOpenFileDialogInitialHeads;
    delete WxOpenFileDialogBoundaryCond;
}

wxSize gui2Frm::defaultSize() {
    return wxSize(1180, 660);
}

void gui2Frm::CreateGUIControls() {
    WxNotebook1 =
        new wxNotebook(this, ID_WXNOTEBOOK1, wxDefaultPosition, kInitialPageSize + wxSize(10, 40));

    WxNoteBookPageDiscretization =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_DISCRETIZATION, wxT("Discretization"));
    CreateDiscretizationPage(WxNoteBookPageDiscretization);
    WxNoteBookPageParameters =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_PARAMETERS, wxT("Parameters"));
    CreateParametersPage(WxNoteBookPageParameters);
    WxNoteBookPageBoundaryConditions =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_BOUNDARYCONDITIONS, wxT("Boundary Conditions"));
    CreateBoundaryConditionsPage(WxNoteBookPageBoundaryConditions);
    WxNoteBookPageRechargeWells =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_RECHARGEWELLS, wxT("Recharge+Wells"));
    CreateRechargeWellsPage(WxNoteBookPageRechargeWells);
    WxNoteBookPageOutputControl =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_OUTPUTCONTROL, wxT("Output Control"));
    CreateOutputControlPage(WxNoteBookPageOutputControl);
    WxNoteBookPageProofExport =
        addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_PROOFEXPORT, wxT("Proof+Export"));
    CreateProofExportPage(WxNoteBookPageProofExport);

    WxNoteBookPageModpath = addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_MODPATH, wxT("Modpath"));
    CreateReservedPage(WxNoteBookPageModpath,
                       wxT("Reserved for particle tracking with MODPATH; not part of this "
                           "version."));
    WxNoteBookPageSolver = addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_SOLVER, wxT("Solver"));
    CreateReservedPage(WxNoteBookPageSolver,
                       wxT("Reserved for solvers other than PCG (whose settings are on "
                           "Proof+Export); not part of this version."));
    WxNoteBookPageObsPoints = addPage(WxNotebook1, ID_WXNOTEBOOKPAGE_OBSPOINTS, wxT("Obs-Points"));
    CreateReservedPage(WxNoteBookPageObsPoints,
                       wxT("Reserved for observation points and their head hydrographs; not "
                           "part of this version."));

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(WxNotebook1, 1, wxEXPAND | wxALL, 4);
    SetSizer(frameSizer);
    CreateStatusBar();
    SetStatusText(wxT("Start with File > New Project, then fill the pages from left to right."));

    WxOpenFileDialog = createOpenChooser(this);
    WxOpenFileDialogInitialHeads = createOpenChooser(this);
    CreateMenuBar();
    WxOpenFileDialogBoundaryCond = createOpenChooser(this);

    updateTitle();
    Bind(wxEVT_IDLE, &gui2Frm::OnIdleUpdateTitle, this);
    SetIcon(wxNullIcon);
    SetMinSize(wxSize(760, 480));
    SetSize(defaultSize());
    Center();
}

void gui2Frm::CreateReservedPage(wxPanel* page, const wxString& text) {
    auto* line = new wxStaticText(page, wxID_ANY, text);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(line, 0, wxALL, 20);
    page->SetSizer(sizer);
}

// Kept under the frame's own window name, which stays "frame".
void gui2Frm::rememberGeometry() {
    wxPersistenceManager::Get().RegisterAndRestore(this);
}

bool gui2Frm::reportPageWrite(const veldra::PageWrite& write) {
    for (const std::string& warning : write.warnings) {
        showMessage(wxString::FromUTF8(warning));
    }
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
    SetStatusText(wxString::FromUTF8(veldra::wroteText(files)) + statusFolderSuffix(files));
}

void gui2Frm::reportNotWritten(const wxString& what, const std::vector<std::string>& problems,
                               bool several) {
    SetStatusText(notWrittenStatus(what, problems, several));
    showMessage(notWrittenMessage(what, problems, several));
}

void gui2Frm::refreshListLabels() {
    EntryContext periods;
    if (WxChoiceTimeUnits->GetSelection() != wxNOT_FOUND) {
        periods.timeUnit = WxChoiceTimeUnits->GetStringSelection().utf8_string();
    }
    relabelEntries(WxListBoxStressPeriods, periods);
    relabelEntries(WxListBoxHorConduct, {std::string(), layerTypeNotes(model.layerTypeTokens)});
}

void gui2Frm::CreateMenuBar() {
    WxMenuBar1 = new wxMenuBar();

    auto* fileMenu = new wxMenu();
    fileMenu->Append(ID_MNU_NEWPROJECT_1119, wxT("New Project"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(ID_MNU_OPENPROJECT_1030, wxT("Open Project"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(ID_MNU_SAVEPROJECT_1031, wxT("Save Project\tCtrl+S"), wxEmptyString,
                     wxITEM_NORMAL);
    fileMenu->Append(ID_MNU_SAVEPROJECTAS_1038, wxT("Save Project As"), wxEmptyString,
                     wxITEM_NORMAL);
    CreateRecentProjectsMenu(fileMenu);
    fileMenu->Append(ID_MNU_EXIT_1032, wxT("Exit"), wxEmptyString, wxITEM_NORMAL);
    WxMenuBar1->Append(fileMenu, wxT("File"));

    auto* viewMenu = new wxMenu();
    viewMenu->Append(ID_MNU_HEADMAPS, wxT("Head maps..."), wxEmptyString, wxITEM_NORMAL);
    WxMenuBar1->Append(viewMenu, wxT("View"));

    auto* helpMenu = new wxMenu();
    helpMenu->Append(ID_MNU_HELPTOPICS_1034, wxT("Help Topics"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(ID_MNU_MANUAL_1035, wxT("Manual"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(ID_MNU_ABOUT_1036, wxT("About"), wxEmptyString, wxITEM_NORMAL);
    WxMenuBar1->Append(helpMenu, wxT("Help"));

    SetMenuBar(WxMenuBar1);
}

// Closing asks first when the pages hold unsaved changes; Cancel keeps the window open.
void gui2Frm::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !settleUnsavedChanges()) {
        event.Veto();
        return;
    }
    Destroy();
}

void gui2Frm::Mnuexit1032Click(wxCommandEvent& /*event*/) {
    Close();
}

// Both open the manual shipped with VELDRA: Help Topics at its contents, Manual at its start.
void gui2Frm::Mnuhelptopics1034Click(wxCommandEvent& /*event*/) {
    showManual(this, wxT("contents"));
}

void gui2Frm::Mnumanual1035Click(wxCommandEvent& /*event*/) {
    showManual(this, wxEmptyString);
}

void gui2Frm::Mnuabout1036Click(wxCommandEvent& /*event*/) {
    showMessage(wxT("VELDRA ") + wxString(VELDRA_VERSION) +
                wxT("\nGIS - MODFLOW Interface\n\n"
                    "Prepares MODFLOW-2005 models from ESRI ASCII grids and well lists, "
                    "runs them and turns the saved heads back into grids for the GIS."));
}
