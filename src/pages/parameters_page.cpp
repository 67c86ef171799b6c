#include "app/gui2Frm.h"

#include "ui/message_box.h"
#include "ui/user_messages.h"
#include "dialogs/parameters.h"
#include "model/file_output.h"
#include "model/number_parse.h"
#include "model/project_workspace.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"
#include "writers/lpf_file_writer.h"
#include "writers/page_writes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The "Parameters" page: per layer one entry each of horizontal and vertical hydraulic
// conductivity, specific storage and specific yield (a constant or a distribution grid), the
// averaging method and the meaning of the vertical values; "Save to MODFLOW" writes the LPF
// file. Four columns side by side, the two option frames under the middle columns.

namespace {

struct ColumnControls {
    wxStaticText*& caption;
    wxButton*& insert;
    wxButton*& remove;
    wxListBox*& list;
};

struct ColumnLayout {
    int captionId;
    const char* caption;
    int insertId;
    int deleteId;
    int listId;
    // Window names: the list's, which its caption extends, and its buttons'.
    const char* listName;
    const char* insertName;
    const char* deleteName;
};

constexpr int kMargin = 4;
constexpr int kCaptionY = 4;
constexpr int kButtonY = 26;
constexpr int kButtonWidth = 66;
constexpr int kButtonHeight = 30;
constexpr int kListY = 60;
constexpr int kListHeight = 104;
constexpr int kFrameY = 168;
constexpr int kFrameHeight = 82;
constexpr int kBottomY = 254;

// Builds one column at `x`: caption, Insert and Delete side by side, the list below. The column
// is as wide as its caption or its two buttons; returns that width.
int createColumn(wxPanel* page, int x, const ColumnLayout& layout, const ColumnControls& controls) {
    controls.caption =
        new wxStaticText(page, layout.captionId, layout.caption, wxPoint(x, kCaptionY),
                         wxDefaultSize, 0, wxString(layout.listName) + "Caption");
    setBoldLabelFont(controls.caption, 10);
    const int width = std::max(controls.caption->GetSize().x, 2 * kButtonWidth + kMargin);
    controls.insert =
        new wxButton(page, layout.insertId, "Insert", wxPoint(x, kButtonY),
                     wxSize(kButtonWidth, kButtonHeight), 0, wxDefaultValidator, layout.insertName);
    controls.remove =
        new wxButton(page, layout.deleteId, "Delete", wxPoint(x + kButtonWidth + kMargin, kButtonY),
                     wxSize(kButtonWidth, kButtonHeight), 0, wxDefaultValidator, layout.deleteName);
    controls.list = new wxListBox(
        page, layout.listId, wxPoint(x, kListY), wxSize(width, kListHeight), 0, nullptr,
        wxLB_SINGLE | wxHSCROLL | wxLB_ALWAYS_SB, wxDefaultValidator, layout.listName);
    return width;
}

// The windows of one column, for the page's sizer.
struct ColumnWindows {
    wxWindow* caption;
    wxWindow* insert;
    wxWindow* remove;
    wxListBox* list;
};

// One column's list with the tables its inserts fill, for the insert and the messages.
struct ParameterColumn {
    wxListBox* list;
    std::vector<int>& kinds;
    std::vector<double>& constants;
    const char* name;
    bool asksLayerType;
};

// Asks for the next layer's entry of `column` and appends it, filling the tables at the
// entry's position. Refuses before the DIS file fixed the layers and when every layer has
// its entry already; a dialog closed without "OK" appends nothing.
void insertParameterEntry(ModelState& model, const ParameterColumn& column) {
    if (!model.disWritten) {
        showMessage("Please write the DIS file on the Discretization page before inserting "
                    "layer properties");
        return;
    }
    const unsigned int index = column.list->GetCount();
    const int layers = model.layerCount();
    if (static_cast<int>(index) >= layers) {
        showMessage(wxString::Format("Every layer already has an entry in the \"%s\" list "
                                     "(%d layers); use Delete to enter them again",
                                     column.name, layers));
        return;
    }

    paramSetting dialog(nullptr, 1, "Parameter setting");
    dialog.setLayerType(column.asksLayerType ? 0 : 1);
    dialog.setTextValue(1);
    if (dialog.ShowModal() != wxID_OK || dialog.getConstantValueChecked() == 0) {
        return;
    }

    if (column.kinds.size() <= index) {
        column.kinds.resize(index + 1, 0);
    }
    if (column.constants.size() <= index) {
        column.constants.resize(index + 1, 0.0);
    }
    wxString entry;
    if (dialog.getConstantValueChecked() > 0) {
        const wxString text = dialog.getConstantValue();
        entry = "CONSTANT " + text;
        column.kinds[index] = 1;
        column.constants[index] = veldra::parseLeadingDouble(text.utf8_string());
    } else {
        entry = dialog.getParamFilePath();
        column.kinds[index] = -1;
    }
    if (column.asksLayerType) {
        model.layerTypeTokens += dialog.getLayerType().utf8_string() + "0 ";
    }
    appendEntry(column.list, entry.utf8_string());
}

} // namespace

void gui2Frm::CreateParametersPage(wxPanel* page) {
    int x = kMargin;
    x += kMargin +
         createColumn(page, x,
                      {ID_WXSTATICTEXTHORCONDUCT,
                       "Horizontal hydraulic cond.:", ID_WXBUTTONINSERTHORCONDUCT,
                       ID_WXBUTTONDELHORCONDUCT, ID_WXLISTBOXHORCONDUCT, "horizontalConductivity",
                       "insertHorizontalConductivity", "deleteHorizontalConductivity"},
                      {WxStaticTextHorConduct, WxButtonInsertHorConduct, WxButtonDelHorConduct,
                       WxListBoxHorConduct});
    const int middleX = x;
    x += kMargin +
         createColumn(page, x,
                      {ID_WXSTATICTEXTVERTCONDUCT,
                       "Vertical hydraulic cond.:", ID_WXBUTTONINSERTVERTCONDUCT,
                       ID_WXBUTTONDELVERTCONDUCT, ID_WXLISTBOXVERTCONDUCT, "verticalConductivity",
                       "insertVerticalConductivity", "deleteVerticalConductivity"},
                      {WxStaticTextVertConduct, WxButtonInsertVertConduct, WxButtonDelVertConduct,
                       WxListBoxVertConduct});
    x += kMargin +
         createColumn(page, x,
                      {ID_WXSTATICTEXTSPECIFICSTORAGE,
                       "Specific storage:", ID_WXBUTTONINSERTSPECSTORAGE, ID_WXBUTTONDELSPECSTORAGE,
                       ID_WXLISTBOXSPECSTORAGE, "specificStorage", "insertSpecificStorage",
                       "deleteSpecificStorage"},
                      {WxStaticTextSpecificStorage, WxButtonInsertSpecStorage,
                       WxButtonDelSpecStorage, WxListBoxSpecStorage});
    createColumn(page, x,
                 {ID_WXSTATICTEXTSPECIFICYIELD, "Specific yield:", ID_WXBUTTONINSERTSPECYIELD,
                  ID_WXBUTTONDELSPECYIELD, ID_WXLISTBOXSPECYIELD, "specificYield",
                  "insertSpecificYield", "deleteSpecificYield"},
                 {WxStaticTextSpecificYield, WxButtonInsertSpecYield, WxButtonDelSpecYield,
                  WxListBoxSpecYield});
    for (wxListBox* list :
         {WxListBoxHorConduct, WxListBoxVertConduct, WxListBoxSpecStorage, WxListBoxSpecYield}) {
        showEntriesAs(list, EntryKind::Parameter);
    }

    // The two option frames stand under the middle columns, each with its own group of radio
    // buttons. A hidden first button leads each group, so that no visible choice is selected
    // until the user picks one (GTK always selects one button of a group).
    constexpr int kAveragingWidth = 170;
    constexpr int kVerticalWidth = 156;
    const int averagingX = middleX;
    const int verticalX = averagingX + kAveragingWidth + 2 * kMargin;
    WxRadioBoxAverKValues = new wxStaticBox(
        page, ID_WXRADIOBOXAVERKVALUES, "Averaging method", wxPoint(averagingX, kFrameY),
        wxSize(kAveragingWidth, kFrameHeight), 0, "averagingFrame");
    (new wxRadioButton(page, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxRB_GROUP,
                       wxDefaultValidator, "averagingUnchosen"))
        ->Hide();
    const wxSize averagingButton(kAveragingWidth - 16, 20);
    WxRadioButtonHarmonicMean = new wxRadioButton(
        page, ID_WXRADIOBUTTONHARMONICMEAN, "Harmonic mean", wxPoint(averagingX + 8, kFrameY + 16),
        averagingButton, 0, wxDefaultValidator, "harmonicMean");
    WxRadioButtonAverLog = new wxRadioButton(page, ID_WXRADIOBUTTONAVERLOG, "Logarithmic mean",
                                             wxPoint(averagingX + 8, kFrameY + 38), averagingButton,
                                             0, wxDefaultValidator, "logarithmicMean");
    WxRadioButtonAverArithLog =
        new wxRadioButton(page, ID_WXRADIOBUTTONAVERARITHLOG, "Arithmetic + log",
                          wxPoint(averagingX + 8, kFrameY + 60), averagingButton, 0,
                          wxDefaultValidator, "arithmeticAndLogMean");

    WxRadioBox1 = new wxStaticBox(page, ID_WXRADIOBOX1, "Vertical hydraulic cond.",
                                  wxPoint(verticalX, kFrameY), wxSize(kVerticalWidth, kFrameHeight),
                                  0, "verticalMeaningFrame");
    (new wxRadioButton(page, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxRB_GROUP,
                       wxDefaultValidator, "verticalMeaningUnchosen"))
        ->Hide();
    const wxSize verticalButton(kVerticalWidth - 16, 20);
    WxRadioButtonVertValues = new wxRadioButton(
        page, ID_WXRADIOBUTTONVERTVALUES, "Vertical values", wxPoint(verticalX + 8, kFrameY + 16),
        verticalButton, 0, wxDefaultValidator, "verticalValues");
    WxRadioButtonRatioHV = new wxRadioButton(page, ID_WXRADIOBUTTONRATIOHV, "Ratio Horiz/Vert",
                                             wxPoint(verticalX + 8, kFrameY + 38), verticalButton,
                                             0, wxDefaultValidator, "horizontalToVerticalRatio");

    WxStaticTextParamInfoNumLayers =
        new wxStaticText(page, ID_WXSTATICTEXTPARAMINFONUMLAYERS, " ", wxPoint(8, kBottomY + 8),
                         wxSize(30, 20), 0, "layerCount");
    setBoldLabelFont(WxStaticTextParamInfoNumLayers, 10);
    WxStaticTextParamInfoNumLayers2 =
        new wxStaticText(page, ID_WXSTATICTEXTPARAMINFONUMLAYERS2, "Layers",
                         wxPoint(42, kBottomY + 8), wxDefaultSize, 0, "layerCountLabel");
    setBoldLabelFont(WxStaticTextParamInfoNumLayers2, 10);

    WxButtonSaveParametersModflow = new wxButton(
        page, ID_WXBUTTONSAVEPARAMETERSMODFLOW, "Save to MODFLOW", wxPoint(266, kBottomY),
        wxSize(154, 30), 0, wxDefaultValidator, "saveToModflow");

    // Four columns that share the page's width, the two option frames under them and the
    // layer count with the save button along the bottom.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    const std::initializer_list<ColumnWindows> parameterColumns = {
        {WxStaticTextHorConduct, WxButtonInsertHorConduct, WxButtonDelHorConduct,
         WxListBoxHorConduct},
        {WxStaticTextVertConduct, WxButtonInsertVertConduct, WxButtonDelVertConduct,
         WxListBoxVertConduct},
        {WxStaticTextSpecificStorage, WxButtonInsertSpecStorage, WxButtonDelSpecStorage,
         WxListBoxSpecStorage},
        {WxStaticTextSpecificYield, WxButtonInsertSpecYield, WxButtonDelSpecYield,
         WxListBoxSpecYield}};
    for (const ColumnWindows& c : parameterColumns) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(c.caption, 0, wxBOTTOM, kGap);
        column->Add(row({c.insert, c.remove}), 0, wxBOTTOM, kGap);
        column->Add(c.list, 1, wxEXPAND);
        columns->Add(column, 1, wxEXPAND | wxRIGHT, kGap);
    }
    const auto frame = [](wxStaticBox* box, std::initializer_list<wxWindow*> buttons) {
        auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
        for (wxWindow* button : buttons) {
            sizer->Add(button, 0, wxALL, 3);
        }
        return sizer;
    };
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(frame(WxRadioBoxAverKValues, {WxRadioButtonHarmonicMean, WxRadioButtonAverLog,
                                               WxRadioButtonAverArithLog}),
                 0, wxRIGHT, 3 * kGap);
    options->Add(frame(WxRadioBox1, {WxRadioButtonVertValues, WxRadioButtonRatioHV}), 0);
    setPageSections(
        page,
        {columns, options,
         spreadGroupRow(row({WxStaticTextParamInfoNumLayers, WxStaticTextParamInfoNumLayers2}),
                        WxButtonSaveParametersModflow)});
    addUnitCaption(WxListBoxHorConduct, ListValues::HydraulicConductivity);
    addUnitCaption(WxListBoxVertConduct, ListValues::HydraulicConductivity);
    addUnitCaption(WxListBoxSpecStorage, ListValues::SpecificStorage);
    addUnitCaption(WxListBoxSpecYield, ListValues::SpecificYield);
}

void gui2Frm::WxButtonInsertHorConductClick(wxCommandEvent& /*event*/) {
    setBoldLabelText(WxStaticTextParamInfoNumLayers,
                     wxString::Format("%ld", long{model.layerCount()}));
    insertParameterEntry(model, {WxListBoxHorConduct, model.horConductKinds,
                                 model.horConductConstants, "Horizontal hydraulic cond.", true});
    refreshListLabels();
}

void gui2Frm::WxButtonInsertVertConductClick(wxCommandEvent& /*event*/) {
    insertParameterEntry(model, {WxListBoxVertConduct, model.vertConductKinds,
                                 model.vertConductConstants, "Vertical hydraulic cond.", false});
}

void gui2Frm::WxButtonInsertSpecStorageClick(wxCommandEvent& /*event*/) {
    insertParameterEntry(model, {WxListBoxSpecStorage, model.specStorageKinds,
                                 model.specStorageConstants, "Specific storage", false});
}

void gui2Frm::WxButtonInsertSpecYieldClick(wxCommandEvent& /*event*/) {
    insertParameterEntry(model, {WxListBoxSpecYield, model.specYieldKinds, model.specYieldConstants,
                                 "Specific yield", false});
}

// Delete empties its list; the tables keep their values until the next inserts overwrite them.
void gui2Frm::WxButtonDelHorConductClick(wxCommandEvent& /*event*/) {
    WxListBoxHorConduct->Clear();
    model.layerTypeTokens.clear();
    refreshListLabels();
}

void gui2Frm::WxButtonDelVertConductClick(wxCommandEvent& /*event*/) {
    WxListBoxVertConduct->Clear();
}

void gui2Frm::WxButtonDelSpecStorageClick(wxCommandEvent& /*event*/) {
    WxListBoxSpecStorage->Clear();
}

void gui2Frm::WxButtonDelSpecYieldClick(wxCommandEvent& /*event*/) {
    WxListBoxSpecYield->Clear();
}

void gui2Frm::WxRadioButtonHarmonicMeanClick(wxCommandEvent& /*event*/) {
    model.layerAveraging = "0";
}

void gui2Frm::WxRadioButtonAverLogClick(wxCommandEvent& /*event*/) {
    model.layerAveraging = "1";
}

void gui2Frm::WxRadioButtonAverArithLogClick(wxCommandEvent& /*event*/) {
    model.layerAveraging = "2";
}

void gui2Frm::WxRadioButtonVertValuesClick(wxCommandEvent& /*event*/) {
    model.verticalKMode = "0";
}

void gui2Frm::WxRadioButtonRatioHVClick(wxCommandEvent& /*event*/) {
    model.verticalKMode = "1";
}

void gui2Frm::WxButtonSaveParametersModflowClick(wxCommandEvent& /*event*/) {
    reportPageWrite(veldra::writeParametersPage(projectData(), model));
}
