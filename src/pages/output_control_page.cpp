/*
 * Builds the Output Control page: two lists of saved stress-period and layer numbers, each with an
 * Add button and an "all" check box, plus a button that writes the OC file. Add takes the current
 * stress-period or layer count from the model state and lets the user pick from a multi-choice
 * dialog; the picks are appended as 1-based numbers. fill and collect copy the lists and boxes to
 * and from the project data. The write handler reads everything back through the host's
 * projectData, together with the model state.
 */
#include "pages/output_control_page.h"

#include "model/project_file.h"
#include "pages/list_entries.h"
#include "pages/page_sizers.h"
#include "writers/page_writes.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/stattext.h>

#include <optional>
#include <string>

namespace {

// Asks which of the numbers 1 to `count` to add; nothing when the user cancels.
std::optional<wxArrayInt> chooseNumbers(wxWindow* parent, const wxString& message,
                                        const wxString& caption, int count) {
    // The choice labels are the numbers themselves, 1 to count; with a count of 0 the dialog opens
    // with no choices.
    wxArrayString choices;
    for (int number = 1; number <= count; ++number) {
        choices.Add(wxString::Format(wxT("%d"), number));
    }
    wxMultiChoiceDialog dialog(parent, message, caption, choices);
    // Cancelling or closing the dialog gives nullopt, so the caller appends nothing; OK with
    // nothing ticked gives an empty array instead.
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetSelections();
}

// Selections are 0-based positions in the choice list, so position 2 becomes the entry "3";
// nothing here checks for numbers already in the list.
void appendNumbers(wxListBox* list, const wxArrayInt& positions) {
    for (const int position : positions) {
        appendEntry(list, std::to_string(position + 1));
    }
}

} // namespace

OutputControlPage::OutputControlPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Output Control")) {
    createControls();
}

void OutputControlPage::createControls() {
    auto* periodsCaption =
        new wxStaticText(this, wxID_ANY, wxT("Save stress periods:"), wxPoint(24, 16),
                         wxDefaultSize, 0, wxT("savedPeriodsCaption"));
    savedPeriods_ =
        new wxListBox(this, wxID_ANY, wxPoint(24, 40), wxSize(150, 160), wxArrayString(),
                      wxLB_SINGLE, wxDefaultValidator, wxT("savedPeriods"));
    allPeriods_ = new wxCheckBox(this, wxID_ANY, wxT("Save all stress periods"), wxPoint(24, 210),
                                 wxDefaultSize, 0, wxDefaultValidator, wxT("saveAllPeriods"));
    auto* layersCaption =
        new wxStaticText(this, wxID_ANY, wxT("Save results for layers:"), wxPoint(300, 16),
                         wxDefaultSize, 0, wxT("savedLayersCaption"));
    savedLayers_ =
        new wxListBox(this, wxID_ANY, wxPoint(300, 40), wxSize(150, 160), wxArrayString(),
                      wxLB_SINGLE, wxDefaultValidator, wxT("savedLayers"));
    allLayers_ =
        new wxCheckBox(this, wxID_ANY, wxT("Save results for all layers"), wxPoint(300, 210),
                       wxDefaultSize, 0, wxDefaultValidator, wxT("saveAllLayers"));
    auto* saveButton = new wxButton(this, wxID_ANY, wxT("Save to MODFLOW"), wxPoint(540, 240),
                                    wxSize(130, 28), 0, wxDefaultValidator, wxT("saveToModflow"));
    auto* addPeriodButton =
        new wxButton(this, wxID_ANY, wxT("Add"), wxPoint(184, 40), wxSize(75, 28), 0,
                     wxDefaultValidator, wxT("addSavedPeriods"));
    auto* addLayerButton =
        new wxButton(this, wxID_ANY, wxT("Add"), wxPoint(460, 40), wxSize(75, 28), 0,
                     wxDefaultValidator, wxT("addSavedLayers"));

    // Two halves that share the page's width: caption, list with its Add button, "all" box.
    const auto half = [](wxWindow* caption, wxListBox* list, wxWindow* add, wxWindow* all) {
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        // The list takes the spare width and height; the Add button keeps its own size beside the
        // list's top.
        lists->Add(list, 1, wxEXPAND | wxRIGHT, kGap);
        lists->Add(add, 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(caption, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND | wxBOTTOM, kGap);
        sizer->Add(all, 0);
        return sizer;
    };
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions give both halves the same width, with a gap between them three times the
    // gap inside each half.
    halves->Add(half(periodsCaption, savedPeriods_, addPeriodButton, allPeriods_), 1,
                wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(layersCaption, savedLayers_, addLayerButton, allLayers_), 1, wxEXPAND);
    // nullptr leaves the left end of the bottom row empty, so the save button sits alone at the
    // right.
    setPageSections(this, {halves, spreadRow(nullptr, saveButton)});

    // The boxes and lists are read when the file is written.
    bindButton(addPeriodButton, &OutputControlPage::addSavedPeriods);
    bindButton(addLayerButton, &OutputControlPage::addSavedLayers);
    bindButton(saveButton, &OutputControlPage::saveToModflow);
}

void OutputControlPage::fill(const veldra::ProjectData& project) {
    // setEntries takes the same path as appending, so restored entries are labelled the same way
    // as added ones.
    allPeriods_->SetValue(project.saveAllPeriods);
    setEntries(savedPeriods_, project.savedPeriods);
    allLayers_->SetValue(project.saveAllLayers);
    setEntries(savedLayers_, project.savedLayers);
}

void OutputControlPage::collect(veldra::ProjectData& project) const {
    project.saveAllPeriods = allPeriods_->GetValue();
    project.savedPeriods = entriesOf(savedPeriods_);
    project.saveAllLayers = allLayers_->GetValue();
    project.savedLayers = entriesOf(savedLayers_);
}

void OutputControlPage::addSavedPeriods(wxCommandEvent& /*event*/) {
    const auto chosen = chooseNumbers(wxGetTopLevelParent(this), wxT("Please choose the periods: "),
                                      wxT("Period choice"), model().stressPeriodCount);
    if (chosen) {
        appendNumbers(savedPeriods_, *chosen);
    }
}

void OutputControlPage::addSavedLayers(wxCommandEvent& /*event*/) {
    const auto chosen = chooseNumbers(wxGetTopLevelParent(this), wxT("Please choose the layers: "),
                                      wxT("Layer choice"), model().layerCount());
    if (chosen) {
        appendNumbers(savedLayers_, *chosen);
    }
}

void OutputControlPage::saveToModflow(wxCommandEvent& /*event*/) {
    // projectData gathers what every page holds, so the write sees this page's lists and boxes as
    // they are shown.
    host().reportPageWrite(veldra::writeOutputControlPage(host().projectData(), model()));
}
