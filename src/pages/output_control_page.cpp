#include "app/gui2Frm.h"

#include "ui/message_box.h"
#include "ui/user_messages.h"
#include "model/file_output.h"
#include "model/project_workspace.h"
#include "pages/list_entries.h"
#include "pages/page_sizers.h"
#include "writers/oc_file_writer.h"
#include "writers/page_writes.h"

#include <wx/choicdlg.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The "Output Control" page: which stress periods and layers have their heads saved, and the
// OC file.

namespace {

// Asks which of the numbers 1 to `count` to add; nothing when the user cancels.
std::optional<wxArrayInt> chooseNumbers(wxWindow* parent, const wxString& message,
                                        const wxString& caption, int count) {
    wxArrayString choices;
    for (int number = 1; number <= count; ++number) {
        choices.Add(wxString::Format(wxT("%d"), number));
    }
    wxMultiChoiceDialog dialog(parent, message, caption, choices);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetSelections();
}

void appendNumbers(wxListBox* list, const wxArrayInt& positions) {
    for (const int position : positions) {
        appendEntry(list, std::to_string(position + 1));
    }
}

} // namespace

void gui2Frm::CreateOutputControlPage(wxPanel* page) {
    WxStaticTextSaveResPeriods =
        new wxStaticText(page, ID_WXSTATICTEXTSAVERESPERIODS, wxT("Save stress periods:"),
                         wxPoint(24, 16), wxDefaultSize, 0, wxT("savedPeriodsCaption"));
    WxListBoxSaveResStressPeriods =
        new wxListBox(page, ID_WXLISTBOXSAVERESSTRESSPERIODS, wxPoint(24, 40), wxSize(150, 160),
                      wxArrayString(), wxLB_SINGLE, wxDefaultValidator, wxT("savedPeriods"));
    WxCheckBoxSaveResAllStressPeriods = new wxCheckBox(
        page, ID_WXCHECKBOXSAVERESALLSTRESSPERIODS, wxT("Save all stress periods"),
        wxPoint(24, 210), wxDefaultSize, 0, wxDefaultValidator, wxT("saveAllPeriods"));
    WxStaticTextSaveResLayers =
        new wxStaticText(page, ID_WXSTATICTEXTSAVERESLAYERS, wxT("Save results for layers:"),
                         wxPoint(300, 16), wxDefaultSize, 0, wxT("savedLayersCaption"));
    WxListBoxSaveResLayers =
        new wxListBox(page, ID_WXLISTBOXSAVERESLAYERS, wxPoint(300, 40), wxSize(150, 160),
                      wxArrayString(), wxLB_SINGLE, wxDefaultValidator, wxT("savedLayers"));
    WxCheckBoxSaveResAllLayers = new wxCheckBox(
        page, ID_WXCHECKBOXSAVERESALLLAYERS, wxT("Save results for all layers"), wxPoint(300, 210),
        wxDefaultSize, 0, wxDefaultValidator, wxT("saveAllLayers"));
    WxButtonSaveOutputControl =
        new wxButton(page, ID_WXBUTTONSAVEOUTPUTCONTROL, wxT("Save to MODFLOW"), wxPoint(540, 240),
                     wxSize(130, 28), 0, wxDefaultValidator, wxT("saveToModflow"));
    WxButtonAddSavePeriod =
        new wxButton(page, ID_WXBUTTONADDSAVEPERIOD, wxT("Add"), wxPoint(184, 40), wxSize(75, 28),
                     0, wxDefaultValidator, wxT("addSavedPeriods"));
    WxButtonAddSaveLayer =
        new wxButton(page, ID_WXBUTTONADDSAVELAYER, wxT("Add"), wxPoint(460, 40), wxSize(75, 28), 0,
                     wxDefaultValidator, wxT("addSavedLayers"));

    // Two halves that share the page's width: caption, list with its Add button, "all" box.
    const auto half = [](wxWindow* caption, wxListBox* list, wxWindow* add, wxWindow* all) {
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        lists->Add(list, 1, wxEXPAND | wxRIGHT, kGap);
        lists->Add(add, 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(caption, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND | wxBOTTOM, kGap);
        sizer->Add(all, 0);
        return sizer;
    };
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    halves->Add(half(WxStaticTextSaveResPeriods, WxListBoxSaveResStressPeriods,
                     WxButtonAddSavePeriod, WxCheckBoxSaveResAllStressPeriods),
                1, wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(WxStaticTextSaveResLayers, WxListBoxSaveResLayers, WxButtonAddSaveLayer,
                     WxCheckBoxSaveResAllLayers),
                1, wxEXPAND);
    setPageSections(page, {halves, spreadRow(nullptr, WxButtonSaveOutputControl)});
}

void gui2Frm::WxButtonAddSavePeriodClick(wxCommandEvent& /*event*/) {
    const auto chosen = chooseNumbers(this, wxT("Please choose the periods: "),
                                      wxT("Period choice"), model.stressPeriodCount);
    if (chosen) {
        appendNumbers(WxListBoxSaveResStressPeriods, *chosen);
    }
}

void gui2Frm::WxButtonAddSaveLayerClick(wxCommandEvent& /*event*/) {
    const auto chosen = chooseNumbers(this, wxT("Please choose the layers: "), wxT("Layer choice"),
                                      model.layerCount());
    if (chosen) {
        appendNumbers(WxListBoxSaveResLayers, *chosen);
    }
}

// The boxes and lists are read when the file is written.
void gui2Frm::WxCheckBoxSaveResAllStressPeriodsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxCheckBoxSaveResAllLayersClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxListBoxSaveResStressPeriodsSelected(wxCommandEvent& /*event*/) {}
void gui2Frm::WxListBoxSaveResLayersSelected(wxCommandEvent& /*event*/) {}

void gui2Frm::WxButtonSaveOutputControlClick(wxCommandEvent& /*event*/) {
    reportPageWrite(veldra::writeOutputControlPage(projectData(), model));
}
