#pragma once

#include "model/model_state.h"
#include "model/project_file.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The main window: a resizable frame with a menu bar, a notebook of nine pages and a status
// bar. It owns every control of every page, the three shared file choosers and the model
// state. Each page builds its controls and handles its events in a file of its own under
// src/pages/.
class wxFileHistory;
namespace veldra {
struct PageWrite;
}

class gui2Frm : public wxFrame {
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

    // Tells the user what a page write did: its warnings, then either every problem that kept
    // its files from being written or the page's confirmation, in message boxes; the status
    // bar says "Wrote demo.dis in <folder>". Returns whether the files were written.
    bool reportPageWrite(const veldra::PageWrite& write);
    // Says in the status bar which files an action wrote: "Wrote demo.prj in <folder>".
    void reportWritten(const std::vector<std::filesystem::path>& files);
    // "demo.lpf was not written:" followed by every problem found, one per line; "were" when
    // `what` names `several` files. In a message box, and shortened in the status bar.
    void reportNotWritten(const wxString& what, const std::vector<std::string>& problems,
                          bool several = false);

    // Makes the labels of the page lists again from the model: the time unit of the stress
    // periods and the layer type beside each horizontal conductivity entry.
    void refreshListLabels();

    // Asks for the path of a new project; nothing when the user cancels. When empty, the
    // save-style file chooser asks; tests may set it to answer without any dialog. The argument
    // is the directory the chooser starts in (where the last accepted choice was made).
    std::function<std::optional<std::string>(const wxString& startDirectory)> newProjectChooser;

    // Every event of the window and of its controls passes here: an exception a handler lets
    // escape (std::bad_alloc or any other) is reported in a message box instead of ending the
    // program. Defined in handler_failure.cpp.
    bool ProcessEvent(wxEvent& event) override;
    // Asks for the project file to open (UTF-8); nothing when the user cancels. When empty, an
    // open-style chooser for "*.veldra" asks; tests may set it.
    std::function<std::optional<std::string>(const wxString& startDirectory)> openProjectChooser;

    // The answer to "Save the changes?" before New, Open, Exit and closing. When empty, a
    // Save / Discard / Cancel question asks; tests may set it.
    enum class UnsavedChangesAnswer { Save, Discard, Cancel };
    std::function<UnsavedChangesAnswer()> unsavedChangesQuestion;

    // Everything the pages hold, as the project file stores it.
    veldra::ProjectData projectData() const;
    // Opens the project file at `path` (UTF-8): fills every page and sets the model state, or
    // reports why it cannot and changes nothing. Also used for a project named on the command
    // line and for the recent-projects list.
    bool openProjectFile(const std::string& path);
    // Whether the pages differ from what the project file last saved or opened holds.
    bool hasUnsavedChanges() const;
    // Sets the title: the project name, marked with "*" while there are unsaved changes.
    void updateTitle();
    // The recently opened projects, newest first, as kept in the user's configuration.
    wxFileHistory* recentProjects() const { return recentProjects_.get(); }

    // Window ids. Some numbers are used twice (a static text and a menu item); they never
    // meet in the event table because static texts send no events.
    enum {
        ID_WXNOTEBOOK1 = 1001,
        ID_WXNOTEBOOKPAGE_DISCRETIZATION = 1003,
        ID_WXNOTEBOOKPAGE_PARAMETERS = 1004,
        ID_WXNOTEBOOKPAGE_BOUNDARYCONDITIONS = 1005,
        ID_WXNOTEBOOKPAGE_RECHARGEWELLS = 1006,
        ID_WXNOTEBOOKPAGE_MODPATH = 1007,
        ID_WXNOTEBOOKPAGE_SOLVER = 1008,
        ID_WXNOTEBOOKPAGE_OBSPOINTS = 1009,
        ID_WXNOTEBOOKPAGE_PROOFEXPORT = 1010,
        ID_WXNOTEBOOKPAGE_OUTPUTCONTROL = 1011,

        // Menu items.
        ID_MNU_NEWPROJECT_1119 = 1119,
        ID_MNU_OPENPROJECT_1030 = 1030,
        ID_MNU_SAVEPROJECT_1031 = 1031,
        ID_MNU_SAVEPROJECTAS_1038 = 1038,
        ID_MNU_EXIT_1032 = 1032,
        ID_MNU_HELPTOPICS_1034 = 1034,
        ID_MNU_MANUAL_1035 = 1035,
        ID_MNU_ABOUT_1036 = 1036,
        ID_MNU_HEADMAPS = 1160,

        // Discretization page.
        ID_WXLISTBOXLAYERBOTTOMS = 1037,
        ID_WXSTATICTEXTTOPLAYERBOTTOMS = 1038,
        ID_WXSTATICTEXTBOTTOMLAYERSBOTTOM = 1039,
        ID_WXSTATICTEXTSPATIALDISCRET = 1041,
        ID_WXSTATICTEXTTIMEDISCRET = 1042,
        ID_WXSTATICTEXTERIODSDEFSTART = 1043,
        ID_WXSTATICTEXTPERIODSDEFEND = 1044,
        ID_WXLISTBOXSTRESSPERIODS = 1045,
        ID_WXBUTTONINSERTLAYERBOTTOM = 1046,
        ID_WXBUTTONINSERTPERIOD = 1047,
        ID_WXBUTTONSAVEDISFILE = 1048,
        ID_WXBUTTONSHOWSTRUCTURE = 1049,
        ID_WXBUTTONDELLAYERBOTTOMS = 1050,
        ID_WXBUTTONDELSTRESSPERIODS = 1051,
        ID_WXCHOICELENGTHUNIT = 1052,
        ID_WXSTATICTEXTLENGTHUNITS = 1053,
        ID_WXSTATICTEXTTIMEUNITS = 1054,
        ID_WXCHOICETIMEUNITS = 1055,

        // Boundary Conditions page.
        ID_WXLISTBOXBOUNDARYCOND = 1056,
        ID_WXBUTTONINSERTBOUNDARYCOND = 1057,
        ID_WXBUTTONCLEARBOUNDARYCOND = 1058,
        ID_WXSTATICTEXTTOPBOUNDARYCOND = 1059,
        ID_WXSTATICTEXTBOTTOMBOUNDARYCOND = 1060,
        ID_WXSTATICTEXTBOUNDARIESBOUNDARYCOND = 1061,
        ID_WXSTATICTEXTINITIALHEAD = 1062,
        ID_WXLISTBOXINITIALHEADS = 1063,
        ID_WXBUTTONINSERTINITIALHEADS = 1064,
        ID_WXBUTTONCLEARINITIALHEADS = 1065,
        ID_WXBUTTONSAVEBOUNDARYCONDINITIALHEADS = 1066,
        ID_WXSTATICTEXTTOPINITIALHEADS = 1067,
        ID_WXSTATICTEXTBOTTOMINITIALHEADS = 1068,
        ID_WXSTATICTEXTINFOUNMLAYERS = 1069,
        ID_WXSTATICTEXTINFONUMLAYERSCOUNT = 1070,

        // Parameters page.
        ID_WXLISTBOXHORCONDUCT = 1071,
        ID_WXBUTTONINSERTHORCONDUCT = 1072,
        ID_WXSTATICTEXTHORCONDUCT = 1073,
        ID_WXSTATICTEXTVERTCONDUCT = 1074,
        ID_WXSTATICTEXTSPECIFICSTORAGE = 1075,
        ID_WXLISTBOXVERTCONDUCT = 1076,
        ID_WXLISTBOXSPECSTORAGE = 1077,
        ID_WXBUTTONINSERTVERTCONDUCT = 1078,
        ID_WXBUTTONINSERTSPECSTORAGE = 1079,
        ID_WXBUTTONSAVEPARAMETERSMODFLOW = 1080,
        ID_WXBUTTONDELHORCONDUCT = 1081,
        ID_WXBUTTONDELVERTCONDUCT = 1082,
        ID_WXBUTTONDELSPECSTORAGE = 1083,
        ID_WXRADIOBOXAVERKVALUES = 1090,
        ID_WXRADIOBUTTONHARMONICMEAN = 1091,
        ID_WXRADIOBUTTONAVERLOG = 1092,
        ID_WXRADIOBUTTONAVERARITHLOG = 1093,
        ID_WXRADIOBOX1 = 1095,
        ID_WXRADIOBUTTONRATIOHV = 1096,
        ID_WXRADIOBUTTONVERTVALUES = 1097,
        ID_WXSTATICTEXTPARAMINFONUMLAYERS = 1098,
        ID_WXSTATICTEXTPARAMINFONUMLAYERS2 = 1099,
        ID_WXLISTBOXSPECYIELD = 1150,
        ID_WXBUTTONINSERTSPECYIELD = 1151,
        ID_WXBUTTONDELSPECYIELD = 1152,
        ID_WXSTATICTEXTSPECIFICYIELD = 1153,

        // Recharge+Wells page.
        ID_WXSTATICTEXTRECHWELLSSTRESSPERIODINFO = 1100,
        ID_WXSTATICTEXTRECHWELLNUMSTRESSPERIODS = 1101,
        ID_WXBUTTONRECHINSERT = 1102,
        ID_WXCHOICERECHUNITS = 1103,
        ID_WXLISTBOXRECHARGE = 1104,
        ID_WXBUTTONRECHCLEAR = 1105,
        ID_WXSTATICTEXTRECHSTART = 1106,
        ID_WXSTATICTEXTRECHEND = 1107,
        ID_WXSTATICTEXTRECHARGECAPTION = 1108,
        ID_WXSTATICTEXTWELLSCAPTION = 1109,
        ID_WXLISTBOXWELLS = 1110,
        ID_WXBUTTONWELLSINSERT = 1111,
        ID_WXBUTTONWELLSDELETE = 1112,
        ID_WXCHOICEDISCHARGUNITS = 1113,
        ID_WXSTATICTEXTWELLSSTART = 1114,
        ID_WXSTATICTEXTWELLSEND = 1115,
        ID_WXBUTTONRECHWELLSSAVEMODFLOW = 1116,
        ID_WXSTATICTEXTRECHUNITS = 1117,
        ID_WXSTATICTEXTDISCHARGEUNITS = 1118,

        // Proof+Export page.
        ID_WXSTATICTEXTOUTERITERATIONS = 1120,
        ID_WXSTATICTEXTINNERITERATIONS = 1121,
        ID_WXSTATICTEXTHEADCHANGE = 1122,
        ID_WXSTATICTEXTHEADCHANGEM = 1123,
        ID_WXSTATICTEXTRESIDUALCRITERION = 1124,
        ID_WXSTATICTEXTRESIDUALCRITERIONUNIT = 1125,
        ID_WXEDITOUTERITER = 1126,
        ID_WXEDITINNERITERATIONS = 1127,
        ID_WXEDITHEADCHANGECRIT = 1128,
        ID_WXEDITRESIDUALCRIT = 1129,
        ID_WXBUTTONSAVERUNMODFLOW = 1130,
        ID_WXBUTTONTRANSFERTOGIS = 1143,

        // Output Control page.
        ID_WXSTATICTEXTSAVERESPERIODS = 1131,
        ID_WXLISTBOXSAVERESSTRESSPERIODS = 1132,
        ID_WXCHECKBOXSAVERESALLSTRESSPERIODS = 1133,
        ID_WXSTATICTEXTSAVERESLAYERS = 1134,
        ID_WXLISTBOXSAVERESLAYERS = 1135,
        ID_WXCHECKBOXSAVERESALLLAYERS = 1136,
        ID_WXBUTTONSAVEOUTPUTCONTROL = 1137,
        ID_WXBUTTONADDSAVEPERIOD = 1141,
        ID_WXBUTTONADDSAVELAYER = 1142,
    };

    // Notebook and its pages, in tab order.
    wxNotebook* WxNotebook1 = nullptr;
    wxPanel* WxNoteBookPageDiscretization = nullptr;
    wxPanel* WxNoteBookPageParameters = nullptr;
    wxPanel* WxNoteBookPageBoundaryConditions = nullptr;
    wxPanel* WxNoteBookPageRechargeWells = nullptr;
    wxPanel* WxNoteBookPageOutputControl = nullptr;
    wxPanel* WxNoteBookPageProofExport = nullptr;
    wxPanel* WxNoteBookPageModpath = nullptr;
    wxPanel* WxNoteBookPageSolver = nullptr;
    wxPanel* WxNoteBookPageObsPoints = nullptr;

    wxMenuBar* WxMenuBar1 = nullptr;

    // Shared file choosers; each keeps its last accepted path between uses.
    wxFileDialog* WxOpenFileDialog = nullptr;
    wxFileDialog* WxOpenFileDialogInitialHeads = nullptr;
    wxFileDialog* WxOpenFileDialogBoundaryCond = nullptr;

    // Discretization page.
    wxListBox* WxListBoxLayerBottoms = nullptr;
    wxStaticText* WxStaticTextTopLayerBottoms = nullptr;
    wxStaticText* WxStaticTextBottomLayersBottom = nullptr;
    wxStaticText* WxStaticTextSpatialDiscret = nullptr;
    wxStaticText* WxStaticTextTimeDiscret = nullptr;
    wxStaticText* WxStaticTextEriodsDefStart = nullptr;
    wxStaticText* WxStaticTextPeriodsDefEnd = nullptr;
    wxListBox* WxListBoxStressPeriods = nullptr;
    wxButton* WxButtonInsertLayerBottom = nullptr;
    wxButton* WxButtonInsertPeriod = nullptr;
    wxButton* WxButtonSaveDisFile = nullptr;
    wxButton* WxButtonShowStructure = nullptr;
    wxButton* WxButtonDelLayerBottoms = nullptr;
    wxButton* WxButtonDelStressPeriods = nullptr;
    wxChoice* WxChoiceLengthUnit = nullptr;
    wxStaticText* WxStaticTextLengthUnits = nullptr;
    wxStaticText* WxStaticTextTimeUnits = nullptr;
    wxChoice* WxChoiceTimeUnits = nullptr;

    // Parameters page. The two option frames are plain static boxes: a radio box without
    // items is only a frame, and the radio buttons inside it do the choosing.
    wxStaticText* WxStaticTextHorConduct = nullptr;
    wxButton* WxButtonInsertHorConduct = nullptr;
    wxButton* WxButtonDelHorConduct = nullptr;
    wxListBox* WxListBoxHorConduct = nullptr;
    wxStaticText* WxStaticTextVertConduct = nullptr;
    wxButton* WxButtonInsertVertConduct = nullptr;
    wxButton* WxButtonDelVertConduct = nullptr;
    wxListBox* WxListBoxVertConduct = nullptr;
    wxStaticText* WxStaticTextSpecificStorage = nullptr;
    wxButton* WxButtonInsertSpecStorage = nullptr;
    wxButton* WxButtonDelSpecStorage = nullptr;
    wxListBox* WxListBoxSpecStorage = nullptr;
    wxStaticText* WxStaticTextSpecificYield = nullptr;
    wxButton* WxButtonInsertSpecYield = nullptr;
    wxButton* WxButtonDelSpecYield = nullptr;
    wxListBox* WxListBoxSpecYield = nullptr;
    wxStaticBox* WxRadioBoxAverKValues = nullptr;
    wxRadioButton* WxRadioButtonHarmonicMean = nullptr;
    wxRadioButton* WxRadioButtonAverLog = nullptr;
    wxRadioButton* WxRadioButtonAverArithLog = nullptr;
    wxStaticBox* WxRadioBox1 = nullptr;
    wxRadioButton* WxRadioButtonVertValues = nullptr;
    wxRadioButton* WxRadioButtonRatioHV = nullptr;
    wxStaticText* WxStaticTextParamInfoNumLayers = nullptr;
    wxStaticText* WxStaticTextParamInfoNumLayers2 = nullptr;
    wxButton* WxButtonSaveParametersModflow = nullptr;

    // Boundary Conditions page.
    wxStaticText* WxStaticTextBoundariesBoundaryCond = nullptr;
    wxStaticText* WxStaticTextTopBoundaryCond = nullptr;
    wxStaticText* WxStaticTextBottomBoundaryCond = nullptr;
    wxButton* WxButtonInsertBoundaryCond = nullptr;
    wxButton* WxButtonClearBoundaryCond = nullptr;
    wxListBox* WxListBoxBoundaryCond = nullptr;
    wxStaticText* WxStaticTextInitialHead = nullptr;
    wxStaticText* WxStaticTextTopInitialHeads = nullptr;
    wxStaticText* WxStaticTextBottomInitialHeads = nullptr;
    wxButton* WxButtonInsertInitialHeads = nullptr;
    wxButton* WxButtonClearInitialHeads = nullptr;
    wxListBox* WxListBoxInitialHeads = nullptr;
    wxStaticText* WxStaticTextInfoNumLayersCount = nullptr;
    wxStaticText* WxStaticTextInfoUnmLayers = nullptr;
    wxButton* WxButtonSaveBoundaryCondInitialHeads = nullptr;

    // Recharge+Wells page.
    wxStaticText* WxStaticTextRechWellsStressPeriodInfo = nullptr;
    wxStaticText* WxStaticTextRechWellNUmStressPeriods = nullptr;
    wxButton* WxButtonRechInsert = nullptr;
    wxChoice* WxChoiceRechUnits = nullptr;
    wxListBox* WxListBoxRecharge = nullptr;
    wxButton* WxButtonRechClear = nullptr;
    wxStaticText* WxStaticTextRechStart = nullptr;
    wxStaticText* WxStaticTextRechEnd = nullptr;
    wxStaticText* WxStaticTextRechargeCaption = nullptr;
    wxStaticText* WxStaticTextWellsCaption = nullptr;
    wxListBox* WxListBoxWells = nullptr;
    wxButton* WxButtonWellsInsert = nullptr;
    wxButton* WxButtonWellsDelete = nullptr;
    wxChoice* WxChoiceDischargUnits = nullptr;
    wxStaticText* WxStaticTextWellsStart = nullptr;
    wxStaticText* WxStaticTextWellsEnd = nullptr;
    wxButton* WxButtonRechWellsSaveModflow = nullptr;
    wxStaticText* WxStaticTextRechUnits = nullptr;
    wxStaticText* WxStaticTextDischargeUnits = nullptr;

    // Output Control page.
    wxStaticText* WxStaticTextSaveResPeriods = nullptr;
    wxListBox* WxListBoxSaveResStressPeriods = nullptr;
    wxCheckBox* WxCheckBoxSaveResAllStressPeriods = nullptr;
    wxStaticText* WxStaticTextSaveResLayers = nullptr;
    wxListBox* WxListBoxSaveResLayers = nullptr;
    wxCheckBox* WxCheckBoxSaveResAllLayers = nullptr;
    wxButton* WxButtonSaveOutputControl = nullptr;
    wxButton* WxButtonAddSavePeriod = nullptr;
    wxButton* WxButtonAddSaveLayer = nullptr;

    // Proof+Export page.
    wxStaticText* WxStaticTextOuterIterations = nullptr;
    wxStaticText* WxStaticTextInnerIterations = nullptr;
    wxStaticText* WxStaticTextHeadChange = nullptr;
    wxStaticText* WxStaticTextHeadChangeM = nullptr;
    wxStaticText* WxStaticTextResidualCriterion = nullptr;
    wxStaticText* WxStaticTextResidualCriterionUnit = nullptr;
    wxTextCtrl* WxEditOuterIter = nullptr;
    wxTextCtrl* WxEditInnerIterations = nullptr;
    wxTextCtrl* WxEditHeadChangeCrit = nullptr;
    wxTextCtrl* WxEditResidualCrit = nullptr;
    wxButton* WxButtonSaveRunModflow = nullptr;
    wxButton* WxButtonTransferToGIS = nullptr;

    // Event handlers, in the order of the event table.
    void OnClose(wxCloseEvent& event);
    void Mnunewproject1119Click(wxCommandEvent& event);
    void Mnuopenproject1030Click(wxCommandEvent& event);
    void Mnusaveproject1031Click(wxCommandEvent& event);
    void Mnusaveprojectas1038Click(wxCommandEvent& event);
    void Mnuexit1032Click(wxCommandEvent& event);
    void Mnuhelptopics1034Click(wxCommandEvent& event);
    void Mnumanual1035Click(wxCommandEvent& event);
    void Mnuabout1036Click(wxCommandEvent& event);
    void WxButtonTransferToGISClick(wxCommandEvent& event);
    void WxButtonSaveRunModflowClick(wxCommandEvent& event);
    void WxButtonAddSaveLayerClick(wxCommandEvent& event);
    void WxButtonAddSavePeriodClick(wxCommandEvent& event);
    void WxButtonSaveOutputControlClick(wxCommandEvent& event);
    void WxCheckBoxSaveResAllLayersClick(wxCommandEvent& event);
    void WxListBoxSaveResLayersSelected(wxCommandEvent& event);
    void WxCheckBoxSaveResAllStressPeriodsClick(wxCommandEvent& event);
    void WxListBoxSaveResStressPeriodsSelected(wxCommandEvent& event);
    void WxButtonRechWellsSaveModflowClick(wxCommandEvent& event);
    void WxButtonWellsDeleteClick(wxCommandEvent& event);
    void WxButtonWellsInsertClick(wxCommandEvent& event);
    void WxButtonRechClearClick(wxCommandEvent& event);
    void WxButtonRechInsertClick(wxCommandEvent& event);
    void WxButtonSaveBoundaryCondInitialHeadsClick(wxCommandEvent& event);
    void WxButtonClearInitialHeadsClick(wxCommandEvent& event);
    void WxButtonInsertInitialHeadsClick(wxCommandEvent& event);
    void WxButtonClearBoundaryCondClick(wxCommandEvent& event);
    void WxButtonInsertBoundaryCondClick(wxCommandEvent& event);
    void WxRadioButtonVertValuesClick(wxCommandEvent& event);
    void WxRadioButtonRatioHVClick(wxCommandEvent& event);
    void WxRadioButtonAverArithLogClick(wxCommandEvent& event);
    void WxRadioButtonAverLogClick(wxCommandEvent& event);
    void WxRadioButtonHarmonicMeanClick(wxCommandEvent& event);
    void WxButtonDelSpecStorageClick(wxCommandEvent& event);
    void WxButtonDelVertConductClick(wxCommandEvent& event);
    void WxButtonDelHorConductClick(wxCommandEvent& event);
    void WxButtonSaveParametersModflowClick(wxCommandEvent& event);
    void WxButtonInsertSpecStorageClick(wxCommandEvent& event);
    void WxButtonInsertVertConductClick(wxCommandEvent& event);
    void WxButtonInsertHorConductClick(wxCommandEvent& event);
    void WxButtonDelStressPeriodsClick(wxCommandEvent& event);
    void WxButtonDelLayerBottomsClick(wxCommandEvent& event);
    void WxButtonShowStructureClick(wxCommandEvent& event);
    void WxButtonSaveDisFileClick(wxCommandEvent& event);
    void WxButtonInsertPeriodClick(wxCommandEvent& event);
    void WxButtonInsertLayerBottomClick(wxCommandEvent& event);
    void WxButtonInsertSpecYieldClick(wxCommandEvent& event);
    void WxButtonDelSpecYieldClick(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void CreateMenuBar();
    // One line on each page reserved for a later version.
    void CreateReservedPage(wxPanel* page, const wxString& text);

    // Page builders, one per working page, each in its page's file under src/pages/.
    void CreateDiscretizationPage(wxPanel* page);
    void CreateParametersPage(wxPanel* page);
    void CreateBoundaryConditionsPage(wxPanel* page);
    void CreateRechargeWellsPage(wxPanel* page);
    void CreateOutputControlPage(wxPanel* page);
    void CreateProofExportPage(wxPanel* page);

    // The save-style chooser of New Project, in which a new name can be typed.
    std::optional<std::string> askNewProjectPath(const wxString& startDirectory);

    // Project file handling, in src/app/project_menu.cpp.
    void fillPages(const veldra::ProjectData& project);
    void showModelCounts();
    void CreateRecentProjectsMenu(wxMenu* fileMenu);
    void rememberProject(const std::string& projectFile);
    void OnRecentProject(wxCommandEvent& event);
    void OnIdleUpdateTitle(wxIdleEvent& event);
    // Asks to save unsaved changes; false when the user cancels or the save fails.
    bool settleUnsavedChanges();
    UnsavedChangesAnswer askAboutUnsavedChanges();
    bool saveProject();
    bool saveProjectAs();
    // Makes the chosen directory a new project holding the pages' entries and saves its file.
    bool startProjectAt(const std::string& chosen);

    // What the project file last saved or opened holds.
    veldra::ProjectData savedProject_;
    std::unique_ptr<wxFileHistory> recentProjects_;

    wxDECLARE_EVENT_TABLE();
};
