#include "app/gui2Frm.h"

#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"

#include "app/map_bindings.h"
#include "ui/message_box.h"
#include "dialogs/timesets.h"
#include "model/file_output.h"
#include "model/project_workspace.h"
#include "writers/dis_file_writer.h"
#include "writers/page_writes.h"
#include "writers/structure_export.h"

#include <filesystem>
#include <string>
#include <vector>

// The "Discretization" page: layer surfaces, stress periods and units; its buttons write the
// DIS file and the structure file.

namespace {

// A label of the default font sizes itself; a bold one gets `size`, because GTK measures a
// label with the default font until it is shown.
wxStaticText* addLabel(wxPanel* page, wxWindowID id, const wxString& label, const wxPoint& at,
                       const wxString& name, int boldPoints = 0,
                       const wxSize& size = wxDefaultSize) {
    auto* text = new wxStaticText(page, id, label, at, size, 0, name);
    if (boldPoints > 0) {
        text->SetFont(boldPageFont(boldPoints));
    }
    return text;
}

wxButton* addButton(wxPanel* page, wxWindowID id, const wxString& label, const wxPoint& at,
                    const wxSize& size, const wxString& name) {
    return new wxButton(page, id, label, at, size, 0, wxDefaultValidator, name);
}

wxChoice* addChoice(wxPanel* page, wxWindowID id, const wxPoint& at, const wxArrayString& items,
                    const wxString& name) {
    auto* choice = new wxChoice(page, id, at, wxSize(150, 30), items, 0, wxDefaultValidator, name);
    choice->SetSelection(wxNOT_FOUND);
    return choice;
}

// Column geometry: each column has its heading, a label beside the first and the last row of
// its list, the list, and its Insert and Delete buttons right of the list.
constexpr int kLeftColumn = 10;
constexpr int kRightColumn = 350;
constexpr int kListOffset = 58;
constexpr int kButtonOffset = 254;
constexpr int kListTop = 34;
constexpr int kListHeight = 146;
constexpr int kUnitsTop = 194;
constexpr int kBottomButtonsTop = 240;
const wxSize kListSize(190, kListHeight);
const wxSize kHeadingSize(320, 24);
const wxSize kSideLabelSize(kListOffset - 2, 20);
const wxSize kSideButtonSize(72, 28);
const wxSize kBottomButtonSize(140, 30);

} // namespace

void gui2Frm::CreateDiscretizationPage(wxPanel* page) {
    WxListBoxLayerBottoms = new wxListBox(
        page, ID_WXLISTBOXLAYERBOTTOMS, wxPoint(kLeftColumn + kListOffset, kListTop), kListSize, 0,
        nullptr, wxLB_SINGLE | wxLB_HSCROLL | wxVSCROLL, wxDefaultValidator, wxT("layerSurfaces"));
    WxStaticTextTopLayerBottoms =
        addLabel(page, ID_WXSTATICTEXTTOPLAYERBOTTOMS, wxT("Top"), wxPoint(kLeftColumn, kListTop),
                 wxT("surfacesTopLabel"), 10, kSideLabelSize);
    WxStaticTextBottomLayersBottom =
        addLabel(page, ID_WXSTATICTEXTBOTTOMLAYERSBOTTOM, wxT("Bottom"),
                 wxPoint(kLeftColumn, kListTop + kListHeight - kSideLabelSize.y),
                 wxT("surfacesBottomLabel"), 10, kSideLabelSize);
    WxStaticTextSpatialDiscret =
        addLabel(page, ID_WXSTATICTEXTSPATIALDISCRET, wxT("Spatial discretization:"),
                 wxPoint(kLeftColumn, 6), wxT("spaceCaption"), 12, kHeadingSize);
    WxStaticTextTimeDiscret =
        addLabel(page, ID_WXSTATICTEXTTIMEDISCRET, wxT("Time discretization:"),
                 wxPoint(kRightColumn, 6), wxT("timeCaption"), 12, kHeadingSize);
    WxStaticTextEriodsDefStart =
        addLabel(page, ID_WXSTATICTEXTERIODSDEFSTART, wxT("Start"), wxPoint(kRightColumn, kListTop),
                 wxT("periodsStartLabel"), 10, kSideLabelSize);
    WxStaticTextPeriodsDefEnd =
        addLabel(page, ID_WXSTATICTEXTPERIODSDEFEND, wxT("End"),
                 wxPoint(kRightColumn, kListTop + kListHeight - kSideLabelSize.y),
                 wxT("periodsEndLabel"), 10, kSideLabelSize);
    WxListBoxStressPeriods = new wxListBox(
        page, ID_WXLISTBOXSTRESSPERIODS, wxPoint(kRightColumn + kListOffset, kListTop), kListSize,
        0, nullptr, wxLB_SINGLE, wxDefaultValidator, wxT("stressPeriods"));
    WxButtonInsertLayerBottom = addButton(page, ID_WXBUTTONINSERTLAYERBOTTOM, wxT("Insert"),
                                          wxPoint(kLeftColumn + kButtonOffset, kListTop),
                                          kSideButtonSize, wxT("insertSurface"));
    WxButtonInsertPeriod = addButton(page, ID_WXBUTTONINSERTPERIOD, wxT("Insert"),
                                     wxPoint(kRightColumn + kButtonOffset, kListTop),
                                     kSideButtonSize, wxT("insertPeriod"));
    WxButtonSaveDisFile =
        addButton(page, ID_WXBUTTONSAVEDISFILE, wxT("Save to MODFLOW"),
                  wxPoint(kRightColumn + kButtonOffset + kSideButtonSize.x - kBottomButtonSize.x,
                          kBottomButtonsTop),
                  kBottomButtonSize, wxT("saveToModflow"));
    WxButtonShowStructure =
        addButton(page, ID_WXBUTTONSHOWSTRUCTURE, wxT("Show structure"),
                  wxPoint(kLeftColumn, kBottomButtonsTop), kBottomButtonSize, wxT("showStructure"));
    WxButtonDelLayerBottoms = addButton(page, ID_WXBUTTONDELLAYERBOTTOMS, wxT("Delete"),
                                        wxPoint(kLeftColumn + kButtonOffset, kListTop + 36),
                                        kSideButtonSize, wxT("deleteSurfaces"));
    WxButtonDelStressPeriods = addButton(page, ID_WXBUTTONDELSTRESSPERIODS, wxT("Delete"),
                                         wxPoint(kRightColumn + kButtonOffset, kListTop + 36),
                                         kSideButtonSize, wxT("deletePeriods"));

    wxArrayString lengthUnits;
    for (const wxChar* unit : {wxT("undefined"), wxT("feet"), wxT("meters"), wxT("centimeters")}) {
        lengthUnits.Add(unit);
    }
    WxChoiceLengthUnit =
        addChoice(page, ID_WXCHOICELENGTHUNIT, wxPoint(kLeftColumn + kListOffset + 40, kUnitsTop),
                  lengthUnits, wxT("lengthUnit"));
    WxStaticTextLengthUnits = addLabel(page, ID_WXSTATICTEXTLENGTHUNITS, wxT("Length units:"),
                                       wxPoint(kLeftColumn, kUnitsTop + 6), wxT("lengthUnitLabel"));
    WxStaticTextTimeUnits = addLabel(page, ID_WXSTATICTEXTTIMEUNITS, wxT("Time units:"),
                                     wxPoint(kRightColumn, kUnitsTop + 6), wxT("timeUnitLabel"));
    wxArrayString timeUnits;
    for (const wxChar* unit : {wxT("undefined"), wxT("seconds"), wxT("minutes"), wxT("hours"),
                               wxT("days"), wxT("years")}) {
        timeUnits.Add(unit);
    }
    WxChoiceTimeUnits =
        addChoice(page, ID_WXCHOICETIMEUNITS, wxPoint(kRightColumn + kListOffset + 40, kUnitsTop),
                  timeUnits, wxT("timeUnit"));

    // Two columns that share the page's width; each list takes the height its column has.
    const auto column = [](wxWindow* heading, wxWindow* first, wxWindow* last, wxListBox* list,
                           wxWindow* insert, wxWindow* remove, wxWindow* unitLabel,
                           wxWindow* unit) {
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        lists->Add(endLabels(first, last), 0, wxEXPAND | wxRIGHT, kGap);
        lists->Add(list, 1, wxEXPAND | wxRIGHT, kGap);
        lists->Add(buttonColumn({insert, remove}), 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(heading, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND | wxBOTTOM, kGap);
        sizer->Add(row({unitLabel, unit}), 0);
        return sizer;
    };
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(column(WxStaticTextSpatialDiscret, WxStaticTextTopLayerBottoms,
                        WxStaticTextBottomLayersBottom, WxListBoxLayerBottoms,
                        WxButtonInsertLayerBottom, WxButtonDelLayerBottoms, WxStaticTextLengthUnits,
                        WxChoiceLengthUnit),
                 1, wxEXPAND | wxRIGHT, 3 * kGap);
    columns->Add(column(WxStaticTextTimeDiscret, WxStaticTextEriodsDefStart,
                        WxStaticTextPeriodsDefEnd, WxListBoxStressPeriods, WxButtonInsertPeriod,
                        WxButtonDelStressPeriods, WxStaticTextTimeUnits, WxChoiceTimeUnits),
                 1, wxEXPAND);
    setPageSections(page, {columns, spreadRow(WxButtonShowStructure, WxButtonSaveDisFile)});
    addUnitCaption(WxListBoxLayerBottoms, ListValues::Surfaces);
    addUnitCaption(WxListBoxStressPeriods, ListValues::StressPeriods);

    showEntriesAs(WxListBoxLayerBottoms, EntryKind::File);
    showEntriesAs(WxListBoxStressPeriods, EntryKind::StressPeriod);
    // The periods show their lengths in the chosen time unit; the writers read the choice
    // itself when they run.
    WxChoiceTimeUnits->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        refreshListLabels();
        event.Skip();
    });
}

// Appends the chosen grid as the next surface: the model top first, then each layer's bottom.
void gui2Frm::WxButtonInsertLayerBottomClick(wxCommandEvent& /*event*/) {
    const std::optional<std::string> chosen = chooseFile(*WxOpenFileDialog);
    if (!chosen || chosen->empty()) {
        return;
    }
    appendEntry(WxListBoxLayerBottoms, *chosen);
    model.surfaceCount = static_cast<int>(WxListBoxLayerBottoms->GetCount());
}

void gui2Frm::WxButtonDelLayerBottomsClick(wxCommandEvent& /*event*/) {
    WxListBoxLayerBottoms->Clear();
    model.surfaceCount = 0;
}

// Appends "<period length> <time-step length> <state word>" as answered in the dialog.
void gui2Frm::WxButtonInsertPeriodClick(wxCommandEvent& /*event*/) {
    TimePeriodSettings dialog(
        nullptr, 1, wxT("Stress period settings"), wxDefaultPosition, wxDefaultSize,
        wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    appendEntry(WxListBoxStressPeriods, (dialog.getPeriodLength() + wxT(" ") +
                                         dialog.getTimeStepLength() + wxT(" ") + dialog.stateWord)
                                            .utf8_string());
    model.stressPeriodCount = static_cast<int>(WxListBoxStressPeriods->GetCount());
    refreshListLabels();
}

void gui2Frm::WxButtonDelStressPeriodsClick(wxCommandEvent& /*event*/) {
    WxListBoxStressPeriods->Clear();
    model.stressPeriodCount = 0;
}

void gui2Frm::WxButtonSaveDisFileClick(wxCommandEvent& /*event*/) {
    if (reportPageWrite(veldra::writeDiscretizationPage(projectData(), model))) {
        refreshListLabels();
    }
}

// Writes the surface list and the fixed block into the chosen path + ".prj", then shows the
// structure as a cross-section.
void gui2Frm::WxButtonShowStructureClick(wxCommandEvent& /*event*/) {
    showMessage(wxT("Only preliminary yet"));
    const std::string text = veldra::buildStructureText(entriesOf(WxListBoxLayerBottoms));
    const std::optional<std::string> chosen = chooseFile(*WxOpenFileDialog);
    // No choice, no file: never a bare ".prj" in whatever the working directory is.
    if (!chosen || chosen->empty()) {
        return;
    }
    const std::filesystem::path path = veldra::structureFilePath(*chosen);
    if (const auto error = veldra::writeTextFile(path, text)) {
        reportNotWritten(wxString::FromUTF8(path.filename().string()), {*error});
        return;
    }
    reportWritten({path});
    openStructureSection(*this);
}
