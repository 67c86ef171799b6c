/*
 * Builds the Discretization page as two columns: layer surfaces with a length unit choice, and
 * stress periods with a time unit choice. Windows get absolute positions when made, and sizers
 * then arrange them. Inserting and deleting entries keeps model().surfaceCount and
 * model().stressPeriodCount equal to the list counts. Each period is stored as the text "length
 * step state" and shown through list_entries labels in the chosen time unit; relabelPeriods redoes
 * those labels when the unit changes, when a period is added and when the model is shown. "Save to
 * MODFLOW" writes the DIS file through the host and calls modelChanged only on success. "Show
 * structure" writes a ".prj" file and then opens the cross-section.
 */
#include "pages/discretization_page.h"

#include "dialogs/timesets.h"
#include "model/file_output.h"
#include "model/project_file.h"
#include "pages/entry_maps.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"
#include "ui/message_box.h"
#include "writers/page_writes.h"
#include "writers/structure_export.h"

#include <wx/button.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A label of the default font sizes itself; a bold one gets `size`, because GTK measures a
// label with the default font until it is shown.
wxStaticText* addLabel(wxPanel* page, const wxString& label, const wxPoint& at,
                       const wxString& name, int boldPoints = 0,
                       const wxSize& size = wxDefaultSize) {
    // With the default size, the label measures itself from its text.
    auto* text = new wxStaticText(page, wxID_ANY, label, at, size, 0, name);
    if (boldPoints > 0) {
        text->SetFont(boldPageFont(boldPoints));
    }
    return text;
}

wxButton* addButton(wxPanel* page, const wxString& label, const wxPoint& at, const wxSize& size,
                    const wxString& name) {
    return new wxButton(page, wxID_ANY, label, at, size, 0, wxDefaultValidator, name);
}

wxChoice* addChoice(wxPanel* page, const wxPoint& at, const wxArrayString& items,
                    const wxString& name) {
    auto* choice =
        new wxChoice(page, wxID_ANY, at, wxSize(150, 30), items, 0, wxDefaultValidator, name);
    // Starts with nothing selected until fill sets the project's unit.
    choice->SetSelection(wxNOT_FOUND);
    return choice;
}

// Column geometry: each column has its heading, a label beside the first and the last row of
// its list, the list, and its Insert and Delete buttons right of the list.
constexpr int kLeftColumn = 10;
// The right column starts 350 pixels in, leaving the left column's windows and a margin before it.
constexpr int kRightColumn = 350;
// The list stands 58 pixels into its column, just past the 56-wide side labels.
constexpr int kListOffset = 58;
// The list's right edge is at 58 + 190 = 248 within the column, so the buttons at 254 leave a
// 6-pixel gap.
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

DiscretizationPage::DiscretizationPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Discretization")) {
    createControls();
}

void DiscretizationPage::createControls() {
    // For the left column, the list lands at (68, 34).
    surfaces_ = new wxListBox(this, wxID_ANY, wxPoint(kLeftColumn + kListOffset, kListTop),
                              kListSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL | wxVSCROLL,
                              wxDefaultValidator, wxT("layerSurfaces"));
    auto* surfacesTop = addLabel(this, wxT("Top"), wxPoint(kLeftColumn, kListTop),
                                 wxT("surfacesTopLabel"), 10, kSideLabelSize);
    // Aligned with the list's last row: 34 + 146 - 20 = 160.
    auto* surfacesBottom = addLabel(this, wxT("Bottom"),
                                    wxPoint(kLeftColumn, kListTop + kListHeight - kSideLabelSize.y),
                                    wxT("surfacesBottomLabel"), 10, kSideLabelSize);
    auto* spaceHeading = addLabel(this, wxT("Spatial discretization:"), wxPoint(kLeftColumn, 6),
                                  wxT("spaceCaption"), 12, kHeadingSize);
    auto* timeHeading = addLabel(this, wxT("Time discretization:"), wxPoint(kRightColumn, 6),
                                 wxT("timeCaption"), 12, kHeadingSize);
    auto* periodsStart = addLabel(this, wxT("Start"), wxPoint(kRightColumn, kListTop),
                                  wxT("periodsStartLabel"), 10, kSideLabelSize);
    auto* periodsEnd =
        addLabel(this, wxT("End"), wxPoint(kRightColumn, kListTop + kListHeight - kSideLabelSize.y),
                 wxT("periodsEndLabel"), 10, kSideLabelSize);
    periods_ =
        new wxListBox(this, wxID_ANY, wxPoint(kRightColumn + kListOffset, kListTop), kListSize, 0,
                      nullptr, wxLB_SINGLE, wxDefaultValidator, wxT("stressPeriods"));
    auto* insertSurfaceButton =
        addButton(this, wxT("Insert"), wxPoint(kLeftColumn + kButtonOffset, kListTop),
                  kSideButtonSize, wxT("insertSurface"));
    auto* insertPeriodButton =
        addButton(this, wxT("Insert"), wxPoint(kRightColumn + kButtonOffset, kListTop),
                  kSideButtonSize, wxT("insertPeriod"));
    // Right-aligned with the side buttons: 350 + 254 + 72 - 140 = 536.
    auto* saveButton =
        addButton(this, wxT("Save to MODFLOW"),
                  wxPoint(kRightColumn + kButtonOffset + kSideButtonSize.x - kBottomButtonSize.x,
                          kBottomButtonsTop),
                  kBottomButtonSize, wxT("saveToModflow"));
    auto* structureButton =
        addButton(this, wxT("Show structure"), wxPoint(kLeftColumn, kBottomButtonsTop),
                  kBottomButtonSize, wxT("showStructure"));
    // 36 pixels below Insert: the button's 28-pixel height plus an 8-pixel gap.
    auto* deleteSurfacesButton =
        addButton(this, wxT("Delete"), wxPoint(kLeftColumn + kButtonOffset, kListTop + 36),
                  kSideButtonSize, wxT("deleteSurfaces"));
    auto* deletePeriodsButton =
        addButton(this, wxT("Delete"), wxPoint(kRightColumn + kButtonOffset, kListTop + 36),
                  kSideButtonSize, wxT("deletePeriods"));

    wxArrayString lengthUnits;
    // The item index is what the project stores as lengthUnit, so reordering these changes the
    // meaning of saved projects.
    for (const wxChar* unit : {wxT("undefined"), wxT("feet"), wxT("meters"), wxT("centimeters")}) {
        lengthUnits.Add(unit);
    }
    // The choice stands 40 pixels further right than the list, at 10 + 58 + 40 = 108, leaving room
    // for its label.
    lengthUnit_ = addChoice(this, wxPoint(kLeftColumn + kListOffset + 40, kUnitsTop), lengthUnits,
                            wxT("lengthUnit"));
    auto* lengthUnitLabel = addLabel(this, wxT("Length units:"),
                                     wxPoint(kLeftColumn, kUnitsTop + 6), wxT("lengthUnitLabel"));
    auto* timeUnitLabel = addLabel(this, wxT("Time units:"), wxPoint(kRightColumn, kUnitsTop + 6),
                                   wxT("timeUnitLabel"));
    wxArrayString timeUnits;
    // Besides being stored by index, the item texts are matched exactly by the period labels' unit
    // abbreviations, so "days" shows as "d"; renaming an item loses its abbreviation.
    for (const wxChar* unit : {wxT("undefined"), wxT("seconds"), wxT("minutes"), wxT("hours"),
                               wxT("days"), wxT("years")}) {
        timeUnits.Add(unit);
    }
    timeUnit_ = addChoice(this, wxPoint(kRightColumn + kListOffset + 40, kUnitsTop), timeUnits,
                          wxT("timeUnit"));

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
    columns->Add(column(spaceHeading, surfacesTop, surfacesBottom, surfaces_, insertSurfaceButton,
                        deleteSurfacesButton, lengthUnitLabel, lengthUnit_),
                 1, wxEXPAND | wxRIGHT, 3 * kGap);
    columns->Add(column(timeHeading, periodsStart, periodsEnd, periods_, insertPeriodButton,
                        deletePeriodsButton, timeUnitLabel, timeUnit_),
                 1, wxEXPAND);
    setPageSections(this, {columns, spreadRow(structureButton, saveButton)});
    addUnitCaption(surfaces_, ListValues::Surfaces);
    addUnitCaption(periods_, ListValues::StressPeriods);

    // Only the surfaces list opens maps on a double-click; periods are shown as parsed period
    // labels.
    showEntriesAs(surfaces_, EntryKind::File);
    showEntriesAs(periods_, EntryKind::StressPeriod);
    showEntryMaps(host(), surfaces_, MapSource::Surface, "surface");

    bindButton(insertSurfaceButton, &DiscretizationPage::insertSurface);
    bindButton(deleteSurfacesButton, &DiscretizationPage::deleteSurfaces);
    bindButton(insertPeriodButton, &DiscretizationPage::insertPeriod);
    bindButton(deletePeriodsButton, &DiscretizationPage::deletePeriods);
    bindButton(saveButton, &DiscretizationPage::saveToModflow);
    bindButton(structureButton, &DiscretizationPage::showStructure);
    // The periods show their lengths in the chosen time unit; the writers read the choice
    // itself when they run.
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent& event) {
            relabelPeriods();
            event.Skip();
        },
        timeUnit_->GetId());
}

void DiscretizationPage::fill(const veldra::ProjectData& project) {
    setEntries(surfaces_, project.surfaces);
    setEntries(periods_, project.stressPeriods);
    // The stored index goes straight back to the choice; a stored wxNOT_FOUND leaves nothing
    // selected.
    lengthUnit_->SetSelection(project.lengthUnit);
    timeUnit_->SetSelection(project.timeUnit);
}

void DiscretizationPage::collect(veldra::ProjectData& project) const {
    project.surfaces = entriesOf(surfaces_);
    project.stressPeriods = entriesOf(periods_);
    // With nothing chosen, GetSelection gives wxNOT_FOUND, and that value is stored.
    project.lengthUnit = lengthUnit_->GetSelection();
    project.timeUnit = timeUnit_->GetSelection();
}

void DiscretizationPage::showModel(const ModelState& /*model*/) {
    // The model itself is not read; showing the page only refreshes the period labels.
    relabelPeriods();
}

void DiscretizationPage::relabelPeriods() {
    // A default context has an empty time unit, so the labels carry no unit. relabelEntries also
    // stores this context on the list, replacing any earlier notes with none.
    EntryContext context;
    if (timeUnit_->GetSelection() != wxNOT_FOUND) {
        // The item text, such as "days", becomes the context's unit; the label code shortens it to
        // "d".
        context.timeUnit = timeUnit_->GetStringSelection().utf8_string();
    }
    relabelEntries(periods_, context);
}

// Appends the chosen grid as the next surface: the model top first, then each layer's bottom.
void DiscretizationPage::insertSurface(wxCommandEvent& /*event*/) {
    const std::optional<std::string> chosen = chooseFile(host().chooser(SharedChooser::General));
    // A cancelled choice or an empty path appends nothing and leaves the count untouched.
    if (!chosen || chosen->empty()) {
        return;
    }
    appendEntry(surfaces_, *chosen);
    // The count follows the list: a model top and two layer bottoms give 3.
    model().surfaceCount = static_cast<int>(surfaces_->GetCount());
}

void DiscretizationPage::deleteSurfaces(wxCommandEvent& /*event*/) {
    surfaces_->Clear();
    model().surfaceCount = 0;
}

// Appends "<period length> <time-step length> <state word>" as answered in the dialog.
void DiscretizationPage::insertPeriod(wxCommandEvent& /*event*/) {
    // Opened without a parent as its own top-level dialog.
    TimePeriodSettings dialog(
        nullptr, 1, wxT("Stress period settings"), wxDefaultPosition, wxDefaultSize,
        wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // The answers are joined with single spaces, for example "30 5 Tr". The label code splits on
    // the first two spaces, so the state word is everything after the second.
    appendEntry(periods_, (dialog.getPeriodLength() + wxT(" ") + dialog.getTimeStepLength() +
                           wxT(" ") + dialog.stateWord)
                              .utf8_string());
    model().stressPeriodCount = static_cast<int>(periods_->GetCount());
    // Applies the current time unit choice to every label, the new one included.
    relabelPeriods();
}

void DiscretizationPage::deletePeriods(wxCommandEvent& /*event*/) {
    periods_->Clear();
    model().stressPeriodCount = 0;
}

void DiscretizationPage::saveToModflow(wxCommandEvent& /*event*/) {
    // modelChanged runs only when reportPageWrite returns true.
    if (host().reportPageWrite(veldra::writeDiscretizationPage(host().projectData(), model()))) {
        host().modelChanged();
    }
}

// Writes the surface list and the fixed block into the chosen path + ".prj", then shows the
// structure as a cross-section.
void DiscretizationPage::showStructure(wxCommandEvent& /*event*/) {
    // Shown first, even when the user then cancels the chooser.
    showMessage(wxT("Only preliminary yet"));
    // The text is built from the stored surface paths before any file is chosen.
    const std::string text = veldra::buildStructureText(entriesOf(surfaces_));
    const std::optional<std::string> chosen = chooseFile(host().chooser(SharedChooser::General));
    // No choice, no file: never a bare ".prj" in whatever the working directory is.
    if (!chosen || chosen->empty()) {
        return;
    }
    // structureFilePath turns the chosen path into the target path.
    const std::filesystem::path path = veldra::structureFilePath(*chosen);
    if (const auto error = veldra::writeTextFile(path, text)) {
        // On a write error only the file name and the error are reported, and no section opens.
        host().reportNotWritten(wxString::FromUTF8(path.filename().string()), {*error});
        return;
    }
    host().reportWritten({path});
    // The cross-section opens only after the file was written.
    showStructureSection(host(), this);
}
