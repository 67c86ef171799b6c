#include "app/gui2Frm.h"

#include "ui/message_box.h"
#include "ui/user_messages.h"
#include "model/file_output.h"
#include "model/project_workspace.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"
#include "writers/ba6_file_writer.h"
#include "writers/page_writes.h"

#include <filesystem>
#include <string>
#include <vector>

// The "Boundary Conditions" page: per layer a boundary grid (IBOUND) and an initial-head grid
// (STRT), each in its own list; "Save to MODFLOW" writes the BA6 file.

namespace {

struct HalfControls {
    wxStaticText*& caption;
    wxStaticText*& top;
    wxStaticText*& bottom;
    wxButton*& insert;
    wxButton*& clear;
    wxListBox*& list;
};

struct HalfLayout {
    int captionId;
    const char* caption;
    int topId;
    int bottomId;
    int insertId;
    int clearId;
    int listId;
    int x;
    // Window names: the list's, which its caption and end labels extend, and its buttons'.
    const char* listName;
    const char* insertName;
    const char* clearName;
};

constexpr int kListY = 40;
constexpr int kListWidth = 180;
constexpr int kListHeight = 196;

// Caption on top, the list below it with "Top" and "Bottom" beside its ends, and the Insert
// and Delete buttons to its left.
void createHalf(wxPanel* page, const HalfLayout& layout, const HalfControls& controls) {
    const wxString listName(layout.listName);
    controls.caption =
        new wxStaticText(page, layout.captionId, layout.caption, wxPoint(layout.x, 8),
                         wxDefaultSize, 0, listName + "Caption");
    setBoldLabelFont(controls.caption, 12);
    controls.insert = new wxButton(page, layout.insertId, "Insert", wxPoint(layout.x, kListY + 4),
                                   wxSize(78, 30), 0, wxDefaultValidator, layout.insertName);
    controls.clear = new wxButton(page, layout.clearId, "Delete", wxPoint(layout.x, kListY + 42),
                                  wxSize(78, 30), 0, wxDefaultValidator, layout.clearName);
    const int listX = layout.x + 86;
    controls.list = new wxListBox(
        page, layout.listId, wxPoint(listX, kListY), wxSize(kListWidth, kListHeight), 0, nullptr,
        wxLB_SINGLE | wxHSCROLL | wxLB_ALWAYS_SB, wxDefaultValidator, listName);
    const int labelX = listX + kListWidth + 6;
    controls.top = new wxStaticText(page, layout.topId, "Top", wxPoint(labelX, kListY + 2),
                                    wxDefaultSize, 0, listName + "TopLabel");
    setBoldLabelFont(controls.top, 10);
    controls.bottom = new wxStaticText(page, layout.bottomId, "Bottom",
                                       wxPoint(labelX, kListY + kListHeight - 20), wxDefaultSize, 0,
                                       listName + "BottomLabel");
    setBoldLabelFont(controls.bottom, 10);
}

// Appends the grid chosen with `chooser` as the next layer's entry of `list`; a cancelled
// chooser appends nothing, and a list that has an entry for every layer takes no more.
void insertLayerGrid(const ModelState& model, wxListBox* list, wxFileDialog& chooser,
                     const char* listName) {
    const int layers = model.layerCount();
    if (static_cast<int>(list->GetCount()) >= layers) {
        showMessage(layers < 1
                        ? wxString("The model has no layer yet: insert the model top and the "
                                   "layer bottoms on the Discretization page first")
                        : wxString::Format("Every layer already has an entry in the %s list "
                                           "(%d layers); use Delete to enter them again",
                                           listName, layers));
        return;
    }
    if (const auto path = chooseFile(chooser)) {
        appendEntry(list, *path);
    }
}

} // namespace

void gui2Frm::CreateBoundaryConditionsPage(wxPanel* page) {
    createHalf(page,
               {ID_WXSTATICTEXTBOUNDARIESBOUNDARYCOND,
                "Boundary conditions:", ID_WXSTATICTEXTTOPBOUNDARYCOND,
                ID_WXSTATICTEXTBOTTOMBOUNDARYCOND, ID_WXBUTTONINSERTBOUNDARYCOND,
                ID_WXBUTTONCLEARBOUNDARYCOND, ID_WXLISTBOXBOUNDARYCOND, 8, "boundaryGrids",
                "insertBoundaryGrid", "deleteBoundaryGrids"},
               {WxStaticTextBoundariesBoundaryCond, WxStaticTextTopBoundaryCond,
                WxStaticTextBottomBoundaryCond, WxButtonInsertBoundaryCond,
                WxButtonClearBoundaryCond, WxListBoxBoundaryCond});
    createHalf(page,
               {ID_WXSTATICTEXTINITIALHEAD, "Initial heads:", ID_WXSTATICTEXTTOPINITIALHEADS,
                ID_WXSTATICTEXTBOTTOMINITIALHEADS, ID_WXBUTTONINSERTINITIALHEADS,
                ID_WXBUTTONCLEARINITIALHEADS, ID_WXLISTBOXINITIALHEADS, 346, "initialHeads",
                "insertInitialHeads", "deleteInitialHeads"},
               {WxStaticTextInitialHead, WxStaticTextTopInitialHeads,
                WxStaticTextBottomInitialHeads, WxButtonInsertInitialHeads,
                WxButtonClearInitialHeads, WxListBoxInitialHeads});

    WxStaticTextInfoNumLayersCount =
        new wxStaticText(page, ID_WXSTATICTEXTINFONUMLAYERSCOUNT, " ", wxPoint(10, 258),
                         wxSize(30, 20), 0, "layerCount");
    setBoldLabelFont(WxStaticTextInfoNumLayersCount, 10);
    WxStaticTextInfoUnmLayers =
        new wxStaticText(page, ID_WXSTATICTEXTINFOUNMLAYERS, "Layers", wxPoint(44, 258),
                         wxDefaultSize, 0, "layerCountLabel");
    setBoldLabelFont(WxStaticTextInfoUnmLayers, 10);
    WxButtonSaveBoundaryCondInitialHeads =
        new wxButton(page, ID_WXBUTTONSAVEBOUNDARYCONDINITIALHEADS, "Save to MODFLOW",
                     wxPoint(266, 250), wxSize(154, 30), 0, wxDefaultValidator, "saveToModflow");
    // Two halves that share the page's width: buttons, list, and "Top"/"Bottom" beside it.
    const auto half = [](wxWindow* caption, wxWindow* insert, wxWindow* clear, wxListBox* list,
                         wxWindow* top, wxWindow* bottom) {
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        lists->Add(buttonColumn({insert, clear}), 0, wxRIGHT, kGap);
        lists->Add(list, 1, wxEXPAND | wxRIGHT, kGap);
        lists->Add(endLabels(top, bottom), 0, wxEXPAND);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(caption, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND);
        return sizer;
    };
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    halves->Add(half(WxStaticTextBoundariesBoundaryCond, WxButtonInsertBoundaryCond,
                     WxButtonClearBoundaryCond, WxListBoxBoundaryCond, WxStaticTextTopBoundaryCond,
                     WxStaticTextBottomBoundaryCond),
                1, wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(WxStaticTextInitialHead, WxButtonInsertInitialHeads, WxButtonClearInitialHeads,
                     WxListBoxInitialHeads, WxStaticTextTopInitialHeads,
                     WxStaticTextBottomInitialHeads),
                1, wxEXPAND);
    setPageSections(
        page,
        {halves, spreadGroupRow(row({WxStaticTextInfoNumLayersCount, WxStaticTextInfoUnmLayers}),
                                WxButtonSaveBoundaryCondInitialHeads)});
    addUnitCaption(WxListBoxInitialHeads, ListValues::InitialHeads);

    showEntriesAs(WxListBoxBoundaryCond, EntryKind::File);
    showEntriesAs(WxListBoxInitialHeads, EntryKind::File);
}

void gui2Frm::WxButtonInsertBoundaryCondClick(wxCommandEvent& /*event*/) {
    setBoldLabelText(WxStaticTextInfoNumLayersCount,
                     wxString::Format("%ld", long{model.layerCount()}));
    insertLayerGrid(model, WxListBoxBoundaryCond, *WxOpenFileDialogBoundaryCond, "boundary grid");
}

void gui2Frm::WxButtonClearBoundaryCondClick(wxCommandEvent& /*event*/) {
    WxListBoxBoundaryCond->Clear();
}

void gui2Frm::WxButtonInsertInitialHeadsClick(wxCommandEvent& /*event*/) {
    insertLayerGrid(model, WxListBoxInitialHeads, *WxOpenFileDialogInitialHeads,
                    "initial-head grid");
}

void gui2Frm::WxButtonClearInitialHeadsClick(wxCommandEvent& /*event*/) {
    WxListBoxInitialHeads->Clear();
}

void gui2Frm::WxButtonSaveBoundaryCondInitialHeadsClick(wxCommandEvent& /*event*/) {
    reportPageWrite(veldra::writeBoundaryConditionsPage(projectData(), model));
}
