/*
 * Builds the Parameters page: four columns, one per layer property, each with Insert, Delete and a
 * list of per-layer entries; two radio frames for the averaging method and the meaning of vertical
 * conductivity; the layer count; and a save button. Insert appends the next layer's entry through
 * a dialog and records its kind and constant in the model state's tables at the same index; the
 * horizontal column also appends the layer's type token. The radio buttons write their codes
 * straight into the model state, and collect reads the lists from the page but the tokens and
 * codes from the model state. showModel relabels the horizontal entries with their layer types
 * whenever the model changes.
 */
#include "pages/parameters_page.h"

#include "dialogs/parameters.h"
#include "model/number_parse.h"
#include "model/project_file.h"
#include "pages/entry_maps.h"
#include "pages/list_entries.h"
#include "pages/page_fonts.h"
#include "pages/page_sizers.h"
#include "pages/unit_captions.h"
#include "ui/message_box.h"
#include "writers/page_writes.h"

#include <wx/button.h>
#include <wx/statbox.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// Four columns side by side, the two option frames under the middle columns.

namespace {

// The caption's window name is built from listName plus "Caption", for example
// horizontalConductivityCaption.
struct ColumnLayout {
    const char* caption;
    // Window names: the list's, which its caption extends, and its buttons'.
    const char* listName;
    const char* insertName;
    const char* deleteName;
};

// The windows of one column, for the page's sizer and its handlers.
struct ColumnWindows {
    wxStaticText* caption;
    wxButton* insert;
    wxButton* remove;
    wxListBox* list;
    // Column width: the larger of the caption's bold width and the two buttons with their margin;
    // createControls uses it to place the next column.
    int width;
};

// Initial positions and sizes in pixels, used until the sizers set in createControls lay the page
// out again.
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
// is as wide as its caption or its two buttons.
ColumnWindows createColumn(wxPanel* page, int x, const ColumnLayout& layout) {
    ColumnWindows column{};
    column.caption = new wxStaticText(page, wxID_ANY, layout.caption, wxPoint(x, kCaptionY),
                                      wxDefaultSize, 0, wxString(layout.listName) + "Caption");
    setBoldLabelFont(column.caption, 10);
    // For example, a caption 120 pixels wide gives max(120, 2*66+4 = 136) = 136. The width is read
    // after the bold font is set, because setBoldLabelFont resizes the caption to fit its bold
    // text.
    const int width = std::max(column.caption->GetSize().x, 2 * kButtonWidth + kMargin);
    column.width = width;
    column.insert =
        new wxButton(page, wxID_ANY, "Insert", wxPoint(x, kButtonY),
                     wxSize(kButtonWidth, kButtonHeight), 0, wxDefaultValidator, layout.insertName);
    column.remove =
        new wxButton(page, wxID_ANY, "Delete", wxPoint(x + kButtonWidth + kMargin, kButtonY),
                     wxSize(kButtonWidth, kButtonHeight), 0, wxDefaultValidator, layout.deleteName);
    // 0 and nullptr create the list empty; wxLB_ALWAYS_SB keeps its scroll bar visible even when
    // there are few entries.
    column.list = new wxListBox(page, wxID_ANY, wxPoint(x, kListY), wxSize(width, kListHeight), 0,
                                nullptr, wxLB_SINGLE | wxHSCROLL | wxLB_ALWAYS_SB,
                                wxDefaultValidator, layout.listName);
    return column;
}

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
    // The new entry's index is the list's current count, so entries follow layer order: with 2
    // entries and 3 layers the next one is layer 3 at index 2, while with 3 entries the message
    // stops it.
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
    // getConstantValueChecked gives three cases: 0 means neither choice was made and nothing is
    // appended, a positive value means a constant, and a negative one means a distribution file.
    if (dialog.ShowModal() != wxID_OK || dialog.getConstantValueChecked() == 0) {
        return;
    }

    // The tables are only grown to reach index; a table already longer, for example after a
    // Delete, keeps its values past it.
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
        // Kind 1 marks a constant entry and -1 a file entry. Only constants store a value, so a
        // file entry leaves the constant at index as it was (0.0 if the table was just grown).
        column.kinds[index] = 1;
        column.constants[index] = veldra::parseLeadingDouble(text.utf8_string());
    } else {
        entry = dialog.getParamFilePath();
        column.kinds[index] = -1;
    }
    if (column.asksLayerType) {
        // Each horizontal entry adds the dialog's layer type plus "0" as one token, so type "1"
        // gives "10 "; layerTypeNotes and collect later read these tokens back in entry order.
        model.layerTypeTokens += dialog.getLayerType().utf8_string() + "0 ";
    }
    appendEntry(column.list, entry.utf8_string());
}

// Splits on whitespace, so "10 00 " gives {"10", "00"} and an empty string gives no tokens.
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
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        if (code == std::to_string(n)) {
            buttons[n]->SetValue(true);
            return;
        }
    }
    // GetFirstInGroup finds the hidden button created with wxRB_GROUP just before the visible
    // ones, since they all share its group.
    if (wxRadioButton* leader = buttons.front()->GetFirstInGroup()) {
        leader->SetValue(true);
    }
}

void showLayerCount(wxStaticText* label, const ModelState& model) {
    setBoldLabelText(label, wxString::Format("%ld", long{model.layerCount()}));
}

} // namespace

ParametersPage::ParametersPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Parameters")) {
    createControls();
}

void ParametersPage::createControls() {
    int x = kMargin;
    const ColumnWindows hor =
        createColumn(this, x,
                     {"Horizontal hydraulic cond.:", "horizontalConductivity",
                      "insertHorizontalConductivity", "deleteHorizontalConductivity"});
    // Each column starts one margin after the previous column's width, so a wider caption pushes
    // the later columns right; middleX keeps where the second column starts, for the option
    // frames.
    x += kMargin + hor.width;
    const int middleX = x;
    const ColumnWindows vert =
        createColumn(this, x,
                     {"Vertical hydraulic cond.:", "verticalConductivity",
                      "insertVerticalConductivity", "deleteVerticalConductivity"});
    x += kMargin + vert.width;
    const ColumnWindows storage = createColumn(
        this, x,
        {"Specific storage:", "specificStorage", "insertSpecificStorage", "deleteSpecificStorage"});
    x += kMargin + storage.width;
    const ColumnWindows yield = createColumn(
        this, x,
        {"Specific yield:", "specificYield", "insertSpecificYield", "deleteSpecificYield"});
    horConduct_ = hor.list;
    vertConduct_ = vert.list;
    specStorage_ = storage.list;
    specYield_ = yield.list;
    for (wxListBox* list : {horConduct_, vertConduct_, specStorage_, specYield_}) {
        showEntriesAs(list, EntryKind::Parameter);
    }

    // The two option frames stand under the middle columns, each with its own group of radio
    // buttons. A hidden first button leads each group, so that no visible choice is selected
    // until the user picks one (GTK always selects one button of a group).
    constexpr int kAveragingWidth = 170;
    constexpr int kVerticalWidth = 156;
    const int averagingX = middleX;
    const int verticalX = averagingX + kAveragingWidth + 2 * kMargin;
    auto* averagingBox =
        new wxStaticBox(this, wxID_ANY, "Averaging method", wxPoint(averagingX, kFrameY),
                        wxSize(kAveragingWidth, kFrameHeight), 0, "averagingFrame");
    (new wxRadioButton(this, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxRB_GROUP,
                       wxDefaultValidator, "averagingUnchosen"))
        ->Hide();
    const wxSize averagingButton(kAveragingWidth - 16, 20);
    // The order of these buttons gives their codes: Harmonic mean is "0", Logarithmic "1" and
    // Arithmetic + log "2", as bindCodes and selectRadioCode count them.
    averaging_ = {
        new wxRadioButton(this, wxID_ANY, "Harmonic mean", wxPoint(averagingX + 8, kFrameY + 16),
                          averagingButton, 0, wxDefaultValidator, "harmonicMean"),
        new wxRadioButton(this, wxID_ANY, "Logarithmic mean", wxPoint(averagingX + 8, kFrameY + 38),
                          averagingButton, 0, wxDefaultValidator, "logarithmicMean"),
        new wxRadioButton(this, wxID_ANY, "Arithmetic + log", wxPoint(averagingX + 8, kFrameY + 60),
                          averagingButton, 0, wxDefaultValidator, "arithmeticAndLogMean"),
    };

    auto* verticalBox =
        new wxStaticBox(this, wxID_ANY, "Vertical hydraulic cond.", wxPoint(verticalX, kFrameY),
                        wxSize(kVerticalWidth, kFrameHeight), 0, "verticalMeaningFrame");
    (new wxRadioButton(this, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxRB_GROUP,
                       wxDefaultValidator, "verticalMeaningUnchosen"))
        ->Hide();
    const wxSize verticalButton(kVerticalWidth - 16, 20);
    verticalMode_ = {
        new wxRadioButton(this, wxID_ANY, "Vertical values", wxPoint(verticalX + 8, kFrameY + 16),
                          verticalButton, 0, wxDefaultValidator, "verticalValues"),
        new wxRadioButton(this, wxID_ANY, "Ratio Horiz/Vert", wxPoint(verticalX + 8, kFrameY + 38),
                          verticalButton, 0, wxDefaultValidator, "horizontalToVerticalRatio"),
    };

    // Starts as a blank space; a number appears only after a horizontal Insert, or after opening a
    // project whose model has its DIS file written.
    layerCount_ = new wxStaticText(this, wxID_ANY, " ", wxPoint(8, kBottomY + 8), wxSize(30, 20), 0,
                                   "layerCount");
    setBoldLabelFont(layerCount_, 10);
    auto* layersLabel = new wxStaticText(this, wxID_ANY, "Layers", wxPoint(42, kBottomY + 8),
                                         wxDefaultSize, 0, "layerCountLabel");
    setBoldLabelFont(layersLabel, 10);

    auto* saveButton = new wxButton(this, wxID_ANY, "Save to MODFLOW", wxPoint(266, kBottomY),
                                    wxSize(154, 30), 0, wxDefaultValidator, "saveToModflow");

    // Four columns that share the page's width, the two option frames under them and the
    // layer count with the save button along the bottom.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Each column's list takes the spare height, and the columns share the page's spare width
    // equally.
    for (const ColumnWindows& c : {hor, vert, storage, yield}) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(c.caption, 0, wxBOTTOM, kGap);
        column->Add(row({c.insert, c.remove}), 0, wxBOTTOM, kGap);
        column->Add(c.list, 1, wxEXPAND);
        columns->Add(column, 1, wxEXPAND | wxRIGHT, kGap);
    }
    const auto frame = [](wxStaticBox* box, const std::vector<wxRadioButton*>& buttons) {
        auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
        for (wxWindow* button : buttons) {
            sizer->Add(button, 0, wxALL, 3);
        }
        return sizer;
    };
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(frame(averagingBox, averaging_), 0, wxRIGHT, 3 * kGap);
    options->Add(frame(verticalBox, verticalMode_), 0);
    setPageSections(
        this, {columns, options, spreadGroupRow(row({layerCount_, layersLabel}), saveButton)});
    addUnitCaption(horConduct_, ListValues::HydraulicConductivity);
    addUnitCaption(vertConduct_, ListValues::HydraulicConductivity);
    addUnitCaption(specStorage_, ListValues::SpecificStorage);
    addUnitCaption(specYield_, ListValues::SpecificYield);

    showEntryMaps(host(), horConduct_, MapSource::LayerGrid, "horizontal conductivity");
    showEntryMaps(host(), vertConduct_, MapSource::LayerGrid, "vertical conductivity");
    showEntryMaps(host(), specStorage_, MapSource::LayerGrid, "specific storage");
    showEntryMaps(host(), specYield_, MapSource::LayerGrid, "specific yield");

    bindButton(hor.insert, &ParametersPage::insertHorConduct);
    bindButton(vert.insert, &ParametersPage::insertVertConduct);
    bindButton(storage.insert, &ParametersPage::insertSpecStorage);
    bindButton(yield.insert, &ParametersPage::insertSpecYield);
    // Only the horizontal Delete has a handler of its own, because it also clears the layer type
    // tokens and notifies the host.
    bindButton(hor.remove, &ParametersPage::deleteHorConduct);
    // Delete empties its list; the tables keep their values until the next inserts overwrite
    // them.
    for (const ColumnWindows& c : {vert, storage, yield}) {
        Bind(
            wxEVT_BUTTON, [list = c.list](wxCommandEvent&) { list->Clear(); }, c.remove->GetId());
    }
    bindButton(saveButton, &ParametersPage::saveToModflow);
    // Each option sets its code in the model state when chosen.
    const auto bindCodes = [this](const std::vector<wxRadioButton*>& buttons,
                                  std::string ModelState::*setting) {
        for (std::size_t n = 0; n < buttons.size(); ++n) {
            Bind(
                wxEVT_RADIOBUTTON,
                [this, setting, code = std::to_string(n)](wxCommandEvent&) {
                    model().*setting = code;
                },
                buttons[n]->GetId());
        }
    };
    bindCodes(averaging_, &ModelState::layerAveraging);
    bindCodes(verticalMode_, &ModelState::verticalKMode);
}

void ParametersPage::fill(const veldra::ProjectData& project) {
    setEntries(horConduct_, project.horConduct);
    setEntries(vertConduct_, project.vertConduct);
    setEntries(specStorage_, project.specStorage);
    setEntries(specYield_, project.specYield);
    // SetValue sends no radio event, so restoring the buttons leaves the model state's codes
    // untouched.
    selectRadioCode(project.layerAveraging, averaging_);
    selectRadioCode(project.verticalKMode, verticalMode_);
}

// The layer types and the two options are kept in the model state as the page sets them.
void ParametersPage::collect(veldra::ProjectData& project) const {
    project.horConduct = entriesOf(horConduct_);
    project.vertConduct = entriesOf(vertConduct_);
    project.specStorage = entriesOf(specStorage_);
    project.specYield = entriesOf(specYield_);
    const ModelState& state = model();
    // The tokens are stored split, so "10 00 " is saved as two items.
    project.layerTypeTokens = splitTokens(state.layerTypeTokens);
    project.layerAveraging = state.layerAveraging;
    project.verticalKMode = state.verticalKMode;
}

// Each horizontal conductivity entry shows its layer's type.
void ParametersPage::showModel(const ModelState& model) {
    // The time unit is empty because parameter entries carry none; the notes give each horizontal
    // entry the type taken from its token.
    relabelEntries(horConduct_, {std::string(), layerTypeNotes(model.layerTypeTokens)});
}

void ParametersPage::showOpenedModel(const ModelState& model) {
    // The layer count is shown only if the opened model wrote its DIS file; otherwise the label
    // keeps what it showed before.
    if (model.disWritten) {
        showLayerCount(layerCount_, model);
    }
}

void ParametersPage::insertHorConduct(wxCommandEvent& /*event*/) {
    // The count is refreshed before the insert, so it is shown even when the insert is refused.
    showLayerCount(layerCount_, model());
    insertParameterEntry(model(),
                         {horConduct_, model().horConductKinds, model().horConductConstants,
                          "Horizontal hydraulic cond.", true});
    // modelChanged runs even when nothing was appended, relabelling every page's lists with the
    // current tokens.
    host().modelChanged();
}

// Unlike the horizontal insert, this one neither refreshes the layer count nor calls modelChanged.
void ParametersPage::insertVertConduct(wxCommandEvent& /*event*/) {
    insertParameterEntry(model(),
                         {vertConduct_, model().vertConductKinds, model().vertConductConstants,
                          "Vertical hydraulic cond.", false});
}

void ParametersPage::insertSpecStorage(wxCommandEvent& /*event*/) {
    insertParameterEntry(model(), {specStorage_, model().specStorageKinds,
                                   model().specStorageConstants, "Specific storage", false});
}

void ParametersPage::insertSpecYield(wxCommandEvent& /*event*/) {
    insertParameterEntry(model(), {specYield_, model().specYieldKinds, model().specYieldConstants,
                                   "Specific yield", false});
}

void ParametersPage::deleteHorConduct(wxCommandEvent& /*event*/) {
    horConduct_->Clear();
    // Clearing the tokens together with the list keeps one token per horizontal entry, so the next
    // inserts start again from the first layer.
    model().layerTypeTokens.clear();
    host().modelChanged();
}

void ParametersPage::saveToModflow(wxCommandEvent& /*event*/) {
    host().reportPageWrite(veldra::writeParametersPage(host().projectData(), model()));
}
