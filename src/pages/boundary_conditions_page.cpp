/*
 * Builds the Boundary Conditions page as two matching halves, one list of boundary grids and one
 * of initial-head grids, each with Insert and Delete buttons and "Top"/"Bottom" labels beside the
 * list. Each window gets a fixed position when it is made, and a sizer tree then arranges the
 * windows. Insert compares the list's entry count with the model's layer count before it asks for
 * a file. Each list therefore takes at most one grid per layer, in the order of insertion. fill
 * and collect move both lists to and from the project data, and "Save to MODFLOW" passes the
 * host's project data and the model to the page writer, leaving the report of the outcome to the
 * host.
 */
#include "pages/boundary_conditions_page.h"

#include "model/project_file.h"
#include "pages/entry_maps.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"
#include "ui/message_box.h"
#include "writers/page_writes.h"

#include <wx/button.h>
#include <wx/filedlg.h>

#include <string>

namespace {

// Where a half stands and what it says; the two halves differ only in these values, with x at 8
// and 346.
struct HalfLayout {
    const char* caption;
    int x;
    // Window names: the list's, which its caption and end labels extend, and its buttons'.
    const char* listName;
    const char* insertName;
    const char* clearName;
};

// The windows of one half of the page.
struct HalfWindows {
    wxStaticText* caption;
    wxStaticText* top;
    wxStaticText* bottom;
    wxButton* insert;
    wxButton* clear;
    wxListBox* list;
};

constexpr int kListY = 40;
constexpr int kListWidth = 180;
constexpr int kListHeight = 196;

// Caption on top, the list below it with "Top" and "Bottom" beside its ends, and the Insert
// and Delete buttons to its left.
HalfWindows createHalf(wxPanel* page, const HalfLayout& layout) {
    // Value-initialized, so every pointer is null until the window it names is made.
    HalfWindows half{};
    const wxString listName(layout.listName);
    // Window names derive from the list's: "boundaryGrids" gives "boundaryGridsCaption",
    // "boundaryGridsTopLabel" and "boundaryGridsBottomLabel".
    half.caption = new wxStaticText(page, wxID_ANY, layout.caption, wxPoint(layout.x, 8),
                                    wxDefaultSize, 0, listName + "Caption");
    setBoldLabelFont(half.caption, 12);
    half.insert = new wxButton(page, wxID_ANY, "Insert", wxPoint(layout.x, kListY + 4),
                               wxSize(78, 30), 0, wxDefaultValidator, layout.insertName);
    half.clear = new wxButton(page, wxID_ANY, "Delete", wxPoint(layout.x, kListY + 42),
                              wxSize(78, 30), 0, wxDefaultValidator, layout.clearName);
    // The list starts 86 pixels right of the half's left edge, past the 78-wide buttons and an
    // 8-pixel gap; for the boundary half, 8 + 86 = 94.
    const int listX = layout.x + 86;
    half.list = new wxListBox(
        page, wxID_ANY, wxPoint(listX, kListY), wxSize(kListWidth, kListHeight), 0, nullptr,
        wxLB_SINGLE | wxHSCROLL | wxLB_ALWAYS_SB, wxDefaultValidator, listName);
    // The end labels start 6 pixels past the list's right edge; for the boundary half, 94 + 180 +
    // 6 = 280.
    const int labelX = listX + kListWidth + 6;
    half.top = new wxStaticText(page, wxID_ANY, "Top", wxPoint(labelX, kListY + 2), wxDefaultSize,
                                0, listName + "TopLabel");
    setBoldLabelFont(half.top, 10);
    // "Bottom" sits 20 pixels above the list's lower edge, at 40 + 196 - 20 = 216.
    half.bottom =
        new wxStaticText(page, wxID_ANY, "Bottom", wxPoint(labelX, kListY + kListHeight - 20),
                         wxDefaultSize, 0, listName + "BottomLabel");
    setBoldLabelFont(half.bottom, 10);
    return half;
}

// Appends the grid chosen with `chooser` as the next layer's entry of `list`; a cancelled
// chooser appends nothing, and a list that has an entry for every layer takes no more.
void insertLayerGrid(const ModelState& model, wxListBox* list, wxFileDialog& chooser,
                     const char* listName) {
    const int layers = model.layerCount();
    // A list already as long as the layer count is refused before any file is asked for. With zero
    // or fewer layers even an empty list is refused, and the message then points to the
    // Discretization page; with 3 layers and 3 entries it names the list and "3 layers".
    if (static_cast<int>(list->GetCount()) >= layers) {
        showMessage(layers < 1
                        ? wxString("The model has no layer yet: insert the model top and the "
                                   "layer bottoms on the Discretization page first")
                        : wxString::Format("Every layer already has an entry in the %s list "
                                           "(%d layers); use Delete to enter them again",
                                           listName, layers));
        return;
    }
    // A cancelled chooser gives no value, so only a chosen path is appended as the next layer's
    // entry.
    if (const auto path = chooseFile(chooser)) {
        appendEntry(list, *path);
    }
}

void showLayerCount(wxStaticText* label, const ModelState& model) {
    // The "%ld" format needs a long, so the layer count is converted to one first.
    setBoldLabelText(label, wxString::Format("%ld", long{model.layerCount()}));
}

} // namespace

BoundaryConditionsPage::BoundaryConditionsPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Boundary Conditions")) {
    createControls();
}

void BoundaryConditionsPage::createControls() {
    // The structs give each half its caption, left x and window names in HalfLayout's field order.
    const HalfWindows boundary = createHalf(this, {"Boundary conditions:", 8, "boundaryGrids",
                                                   "insertBoundaryGrid", "deleteBoundaryGrids"});
    const HalfWindows heads = createHalf(
        this, {"Initial heads:", 346, "initialHeads", "insertInitialHeads", "deleteInitialHeads"});
    boundaryGrids_ = boundary.list;
    initialHeads_ = heads.list;

    // Starts as a single space and shows a number only after showLayerCount runs.
    layerCount_ =
        new wxStaticText(this, wxID_ANY, " ", wxPoint(10, 258), wxSize(30, 20), 0, "layerCount");
    setBoldLabelFont(layerCount_, 10);
    auto* layersLabel = new wxStaticText(this, wxID_ANY, "Layers", wxPoint(44, 258), wxDefaultSize,
                                         0, "layerCountLabel");
    setBoldLabelFont(layersLabel, 10);
    auto* saveButton = new wxButton(this, wxID_ANY, "Save to MODFLOW", wxPoint(266, 250),
                                    wxSize(154, 30), 0, wxDefaultValidator, "saveToModflow");
    // Two halves that share the page's width: buttons, list, and "Top"/"Bottom" beside it.
    const auto half = [](const HalfWindows& w) {
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        lists->Add(buttonColumn({w.insert, w.clear}), 0, wxRIGHT, kGap);
        lists->Add(w.list, 1, wxEXPAND | wxRIGHT, kGap);
        lists->Add(endLabels(w.top, w.bottom), 0, wxEXPAND);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(w.caption, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND);
        return sizer;
    };
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    // The halves split the width equally, with three gaps between them.
    halves->Add(half(boundary), 1, wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(heads), 1, wxEXPAND);
    setPageSections(this, {halves, spreadGroupRow(row({layerCount_, layersLabel}), saveButton)});
    addUnitCaption(initialHeads_, ListValues::InitialHeads);

    showEntriesAs(boundaryGrids_, EntryKind::File);
    showEntriesAs(initialHeads_, EntryKind::File);
    // A double-click opens a boundary grid as a boundary-grid map and an initial-head grid as a
    // layer-grid map.
    showEntryMaps(host(), boundaryGrids_, MapSource::BoundaryGrid, "boundary code");
    showEntryMaps(host(), initialHeads_, MapSource::LayerGrid, "initial head");

    bindButton(boundary.insert, &BoundaryConditionsPage::insertBoundaryGrid);
    bindButton(heads.insert, &BoundaryConditionsPage::insertInitialHeads);
    // Each Delete button clears only its own list; this page keeps no model count that a clear
    // would need to reset.
    for (const HalfWindows& w : {boundary, heads}) {
        // Bound on the page by the button's id, with the list pointer captured per half, so each
        // button clears its own list.
        Bind(
            wxEVT_BUTTON, [list = w.list](wxCommandEvent&) { list->Clear(); }, w.clear->GetId());
    }
    bindButton(saveButton, &BoundaryConditionsPage::saveToModflow);
}

// setEntries clears each list first, so a second fill replaces entries rather than adding to them.
void BoundaryConditionsPage::fill(const veldra::ProjectData& project) {
    setEntries(boundaryGrids_, project.boundaryGrids);
    setEntries(initialHeads_, project.initialHeadGrids);
}

// entriesOf returns the stored paths, not the shortened labels the lists show.
void BoundaryConditionsPage::collect(veldra::ProjectData& project) const {
    project.boundaryGrids = entriesOf(boundaryGrids_);
    project.initialHeadGrids = entriesOf(initialHeads_);
}

void BoundaryConditionsPage::showOpenedModel(const ModelState& model) {
    // Without a written DIS file, the label keeps whatever it showed before.
    if (model.disWritten) {
        showLayerCount(layerCount_, model);
    }
}

void BoundaryConditionsPage::insertBoundaryGrid(wxCommandEvent& /*event*/) {
    // Only the boundary-grid Insert refreshes the layer count label before inserting.
    showLayerCount(layerCount_, model());
    insertLayerGrid(model(), boundaryGrids_, host().chooser(SharedChooser::BoundaryGrids),
                    "boundary grid");
}

void BoundaryConditionsPage::insertInitialHeads(wxCommandEvent& /*event*/) {
    insertLayerGrid(model(), initialHeads_, host().chooser(SharedChooser::InitialHeads),
                    "initial-head grid");
}

void BoundaryConditionsPage::saveToModflow(wxCommandEvent& /*event*/) {
    // The write's success value is passed to the host's report and not used further here.
    host().reportPageWrite(veldra::writeBoundaryConditionsPage(host().projectData(), model()));
}
