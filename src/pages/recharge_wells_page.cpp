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
#include "writers/page_writes.h"
#include "writers/rch_file_writer.h"
#include "writers/wel_file_writer.h"

#include <wx/font.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The "Recharge+Wells" page: one recharge entry and one well list file per stress period,
// the recharge and discharge units, and the RCH and WEL files.

namespace {

wxStaticText* addLabel(wxWindow* page, wxWindowID id, const wxString& label, const wxPoint& at,
                       int points, const wxString& name) {
    auto* text = new wxStaticText(page, id, label, at, wxDefaultSize, 0, name);
    setBoldLabelFont(text, points);
    return text;
}

wxButton* addButton(wxWindow* page, wxWindowID id, const wxString& label, const wxPoint& at,
                    const wxSize& size, const wxString& name) {
    return new wxButton(page, id, label, at, size, 0, wxDefaultValidator, name);
}

wxListBox* addList(wxWindow* page, wxWindowID id, const wxPoint& at, const wxString& name) {
    return new wxListBox(page, id, at, wxSize(220, 140), wxArrayString(), wxLB_SINGLE,
                         wxDefaultValidator, name);
}

wxChoice* addChoice(wxWindow* page, wxWindowID id, const wxPoint& at,
                    const std::vector<const char*>& items, const wxString& name) {
    wxArrayString texts;
    for (const char* item : items) {
        texts.Add(wxString::FromUTF8(item));
    }
    return new wxChoice(page, id, at, wxSize(120, -1), texts, 0, wxDefaultValidator, name);
}

// The recharge entry the parameter dialog gives, with its kind and constant; nothing when the
// dialog was closed without an answer.
struct RechargeAnswer {
    wxString entry;
    int kind = 0;
    double constant = 0.0;
};

std::optional<RechargeAnswer> askRechargeEntry() {
    // Ended with EndModal, so the dialog is disposed of here and not inside its modal run.
    auto dialog = std::make_unique<paramSetting>(nullptr, 1, wxT("Parameter setting"));
    dialog->setLayerType(1);
    dialog->setTextValue(-1);
    if (dialog->ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    const int checked = dialog->getConstantValueChecked();
    if (checked > 0) {
        const wxString value = dialog->getConstantValue();
        return RechargeAnswer{wxT("CONSTANT ") + value, 1,
                              veldra::parseLeadingDouble(value.utf8_string())};
    }
    if (checked < 0 && !dialog->getParamFilePath().empty()) {
        return RechargeAnswer{dialog->getParamFilePath(), -1, 0.0};
    }
    return std::nullopt;
}

} // namespace

void gui2Frm::CreateRechargeWellsPage(wxPanel* page) {
    WxStaticTextRechWellsStressPeriodInfo =
        addLabel(page, ID_WXSTATICTEXTRECHWELLSSTRESSPERIODINFO, wxT("Stress Periods"),
                 wxPoint(56, 244), 10, wxT("periodCountLabel"));
    WxStaticTextRechWellNUmStressPeriods =
        addLabel(page, ID_WXSTATICTEXTRECHWELLNUMSTRESSPERIODS, wxT(" "), wxPoint(16, 244), 10,
                 wxT("periodCount"));
    WxButtonRechInsert = addButton(page, ID_WXBUTTONRECHINSERT, wxT("Insert"), wxPoint(10, 72),
                                   wxSize(70, 28), wxT("insertRecharge"));
    WxChoiceRechUnits = addChoice(page, ID_WXCHOICERECHUNITS, wxPoint(200, 184),
                                  {"mm/a", "cm/d", "mm/d", "m/s", "m/d"}, wxT("rechargeUnit"));
    WxListBoxRecharge = addList(page, ID_WXLISTBOXRECHARGE, wxPoint(90, 36), wxT("recharge"));
    WxButtonRechClear = addButton(page, ID_WXBUTTONRECHCLEAR, wxT("Delete"), wxPoint(10, 106),
                                  wxSize(70, 28), wxT("deleteRecharge"));
    WxStaticTextRechStart = addLabel(page, ID_WXSTATICTEXTRECHSTART, wxT("Start"), wxPoint(24, 38),
                                     10, wxT("rechargeStartLabel"));
    WxStaticTextRechEnd = addLabel(page, ID_WXSTATICTEXTRECHEND, wxT("End"), wxPoint(24, 156), 10,
                                   wxT("rechargeEndLabel"));
    WxStaticTextRechargeCaption = addLabel(page, ID_WXSTATICTEXTRECHARGECAPTION, wxT("Recharge:"),
                                           wxPoint(90, 8), 12, wxT("rechargeCaption"));
    WxStaticTextWellsCaption = addLabel(page, ID_WXSTATICTEXTWELLSCAPTION, wxT("Wells:"),
                                        wxPoint(430, 8), 12, wxT("wellsCaption"));
    WxListBoxWells = addList(page, ID_WXLISTBOXWELLS, wxPoint(430, 36), wxT("wellLists"));
    WxButtonWellsInsert = addButton(page, ID_WXBUTTONWELLSINSERT, wxT("Insert"), wxPoint(350, 72),
                                    wxSize(70, 28), wxT("insertWellList"));
    WxButtonWellsDelete = addButton(page, ID_WXBUTTONWELLSDELETE, wxT("Delete"), wxPoint(350, 106),
                                    wxSize(70, 28), wxT("deleteWellLists"));
    WxChoiceDischargUnits = addChoice(page, ID_WXCHOICEDISCHARGUNITS, wxPoint(545, 184),
                                      {"m\u00b3/d", "m\u00b3/a", "m\u00b3/s", "l/d", "l/a", "l/s"},
                                      wxT("dischargeUnit"));
    WxStaticTextWellsStart = addLabel(page, ID_WXSTATICTEXTWELLSSTART, wxT("Start"),
                                      wxPoint(364, 38), 10, wxT("wellsStartLabel"));
    WxStaticTextWellsEnd = addLabel(page, ID_WXSTATICTEXTWELLSEND, wxT("End"), wxPoint(364, 156),
                                    10, wxT("wellsEndLabel"));
    WxButtonRechWellsSaveModflow =
        addButton(page, ID_WXBUTTONRECHWELLSSAVEMODFLOW, wxT("Save to MODFLOW"), wxPoint(520, 238),
                  wxSize(130, 28), wxT("saveToModflow"));
    WxStaticTextRechUnits = addLabel(page, ID_WXSTATICTEXTRECHUNITS, wxT("Recharge Units:"),
                                     wxPoint(90, 188), 8, wxT("rechargeUnitLabel"));
    WxStaticTextDischargeUnits =
        addLabel(page, ID_WXSTATICTEXTDISCHARGEUNITS, wxT("Discharge Units:"), wxPoint(430, 188), 8,
                 wxT("dischargeUnitLabel"));
    // Two halves that share the page's width: "Start", the buttons and "End" left of the list,
    // the unit choice under it.
    const auto half = [](wxWindow* caption, wxWindow* start, wxWindow* insert, wxWindow* remove,
                         wxWindow* end, wxListBox* list, wxWindow* unitLabel, wxWindow* unit) {
        auto* side = new wxBoxSizer(wxVERTICAL);
        side->Add(start, 0, wxTOP | wxBOTTOM, 4);
        side->Add(buttonColumn({insert, remove}), 0);
        side->AddStretchSpacer();
        side->Add(end, 0, wxBOTTOM, 4);
        auto* lists = new wxBoxSizer(wxHORIZONTAL);
        lists->Add(side, 0, wxEXPAND | wxRIGHT, kGap);
        lists->Add(list, 1, wxEXPAND);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(caption, 0, wxBOTTOM, kGap);
        sizer->Add(lists, 1, wxEXPAND | wxBOTTOM, kGap);
        sizer->Add(row({unitLabel, unit}), 0, wxALIGN_RIGHT);
        return sizer;
    };
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    halves->Add(half(WxStaticTextRechargeCaption, WxStaticTextRechStart, WxButtonRechInsert,
                     WxButtonRechClear, WxStaticTextRechEnd, WxListBoxRecharge,
                     WxStaticTextRechUnits, WxChoiceRechUnits),
                1, wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(WxStaticTextWellsCaption, WxStaticTextWellsStart, WxButtonWellsInsert,
                     WxButtonWellsDelete, WxStaticTextWellsEnd, WxListBoxWells,
                     WxStaticTextDischargeUnits, WxChoiceDischargUnits),
                1, wxEXPAND);
    setPageSections(page, {halves, spreadGroupRow(row({WxStaticTextRechWellNUmStressPeriods,
                                                       WxStaticTextRechWellsStressPeriodInfo}),
                                                  WxButtonRechWellsSaveModflow)});
    addUnitCaption(WxListBoxRecharge, ListValues::Recharge);
    addUnitCaption(WxListBoxWells, ListValues::WellRates);

    showEntriesAs(WxListBoxRecharge, EntryKind::Parameter);
    showEntriesAs(WxListBoxWells, EntryKind::File);
}

void gui2Frm::WxButtonRechInsertClick(wxCommandEvent& /*event*/) {
    setBoldLabelText(WxStaticTextRechWellNUmStressPeriods,
                     wxString::Format(wxT("%ld"), static_cast<long>(model.stressPeriodCount)));
    if (!model.disWritten) {
        showMessage(wxT("Please write the DIS file first: the recharge entries belong to its "
                        "stress periods."));
        return;
    }
    const std::size_t periods = model.timeStepCounts.size();
    const std::size_t position = WxListBoxRecharge->GetCount();
    if (position >= periods) {
        showMessage(wxString::Format(
            wxT("Every stress period already has a recharge entry (%ld stress periods)."),
            static_cast<long>(periods)));
        return;
    }
    const auto answer = askRechargeEntry();
    if (!answer) {
        return;
    }
    // The tables belong to the DIS file last written: one element per stress period.
    if (model.rechargeKinds.size() < periods) {
        model.rechargeKinds.resize(periods, 0);
    }
    if (model.rechargeConstants.size() < periods) {
        model.rechargeConstants.resize(periods, 0.0);
    }
    model.rechargeKinds[position] = answer->kind;
    if (answer->kind > 0) {
        model.rechargeConstants[position] = answer->constant;
    }
    appendEntry(WxListBoxRecharge, answer->entry.utf8_string());
}

void gui2Frm::WxButtonRechClearClick(wxCommandEvent& /*event*/) {
    WxListBoxRecharge->Clear();
}

void gui2Frm::WxButtonWellsInsertClick(wxCommandEvent& /*event*/) {
    if (const auto path = chooseFile(*WxOpenFileDialog); path && !path->empty()) {
        appendEntry(WxListBoxWells, *path);
    }
}

void gui2Frm::WxButtonWellsDeleteClick(wxCommandEvent& /*event*/) {
    WxListBoxWells->Clear();
}

void gui2Frm::WxButtonRechWellsSaveModflowClick(wxCommandEvent& /*event*/) {
    reportPageWrite(veldra::writeRechargeWellsPage(projectData(), model));
}
