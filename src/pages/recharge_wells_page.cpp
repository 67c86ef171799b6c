/*
 * Builds the Recharge+Wells page: a recharge list and a list of well files, each with Insert and
 * Delete, a unit choice under each, the stress period count and "Save to MODFLOW". A recharge
 * entry needs the DIS file written. Each new entry takes the next stress period, and its kind and
 * constant are kept in the model state's per-period tables. Well entries are file paths from the
 * shared chooser. fill and collect copy both lists and both unit selections to and from the
 * project data. saving hands the project data and model to writeRechargeWellsPage and reports the
 * result.
 */
#include "pages/recharge_wells_page.h"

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

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

wxStaticText* addLabel(wxWindow* page, const wxString& label, const wxPoint& at, int points,
                       const wxString& name) {
    auto* text = new wxStaticText(page, wxID_ANY, label, at, wxDefaultSize, 0, name);
    setBoldLabelFont(text, points);
    return text;
}

wxButton* addButton(wxWindow* page, const wxString& label, const wxPoint& at, const wxSize& size,
                    const wxString& name) {
    return new wxButton(page, wxID_ANY, label, at, size, 0, wxDefaultValidator, name);
}

// A fixed-size list with single selection, starting empty.
wxListBox* addList(wxWindow* page, const wxPoint& at, const wxString& name) {
    return new wxListBox(page, wxID_ANY, at, wxSize(220, 140), wxArrayString(), wxLB_SINGLE,
                         wxDefaultValidator, name);
}

// The items are UTF-8 text, so unit names with "³" come through intact.
wxChoice* addChoice(wxWindow* page, const wxPoint& at, const std::vector<const char*>& items,
                    const wxString& name) {
    wxArrayString texts;
    for (const char* item : items) {
        texts.Add(wxString::FromUTF8(item));
    }
    return new wxChoice(page, wxID_ANY, at, wxSize(120, -1), texts, 0, wxDefaultValidator, name);
}

// The recharge entry the parameter dialog gives, with its kind and constant; nothing when the
// dialog was closed without an answer.
struct RechargeAnswer {
    // Kind 1 is a constant and -1 a distribution file. 0 is what the per-period tables hold for
    // periods without an entry.
    wxString entry;
    int kind = 0;
    double constant = 0.0;
};

// A checked constant gives "CONSTANT " plus the typed value, with the number parsed from its
// start. A negative check with a file path gives a file entry. Any other answer, such as a zero
// check or an empty path, counts as no answer.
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

// Shows the stress period count in bold.
void showPeriodCount(wxStaticText* label, const ModelState& model) {
    setBoldLabelText(label,
                     wxString::Format(wxT("%ld"), static_cast<long>(model.stressPeriodCount)));
}

} // namespace

RechargeWellsPage::RechargeWellsPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Recharge+Wells")) {
    createControls();
}

void RechargeWellsPage::createControls() {
    auto* periodsLabel =
        addLabel(this, wxT("Stress Periods"), wxPoint(56, 244), 10, wxT("periodCountLabel"));
    periodCount_ = addLabel(this, wxT(" "), wxPoint(16, 244), 10, wxT("periodCount"));
    auto* rechargeInsert =
        addButton(this, wxT("Insert"), wxPoint(10, 72), wxSize(70, 28), wxT("insertRecharge"));
    rechargeUnit_ = addChoice(this, wxPoint(200, 184), {"mm/a", "cm/d", "mm/d", "m/s", "m/d"},
                              wxT("rechargeUnit"));
    recharge_ = addList(this, wxPoint(90, 36), wxT("recharge"));
    auto* rechargeDelete =
        addButton(this, wxT("Delete"), wxPoint(10, 106), wxSize(70, 28), wxT("deleteRecharge"));
    auto* rechargeStart =
        addLabel(this, wxT("Start"), wxPoint(24, 38), 10, wxT("rechargeStartLabel"));
    auto* rechargeEnd = addLabel(this, wxT("End"), wxPoint(24, 156), 10, wxT("rechargeEndLabel"));
    auto* rechargeCaption =
        addLabel(this, wxT("Recharge:"), wxPoint(90, 8), 12, wxT("rechargeCaption"));
    auto* wellsCaption = addLabel(this, wxT("Wells:"), wxPoint(430, 8), 12, wxT("wellsCaption"));
    wells_ = addList(this, wxPoint(430, 36), wxT("wellLists"));
    auto* wellsInsert =
        addButton(this, wxT("Insert"), wxPoint(350, 72), wxSize(70, 28), wxT("insertWellList"));
    auto* wellsDelete =
        addButton(this, wxT("Delete"), wxPoint(350, 106), wxSize(70, 28), wxT("deleteWellLists"));
    dischargeUnit_ = addChoice(this, wxPoint(545, 184),
                               {"m\u00b3/d", "m\u00b3/a", "m\u00b3/s", "l/d", "l/a", "l/s"},
                               wxT("dischargeUnit"));
    auto* wellsStart = addLabel(this, wxT("Start"), wxPoint(364, 38), 10, wxT("wellsStartLabel"));
    auto* wellsEnd = addLabel(this, wxT("End"), wxPoint(364, 156), 10, wxT("wellsEndLabel"));
    auto* saveButton = addButton(this, wxT("Save to MODFLOW"), wxPoint(520, 238), wxSize(130, 28),
                                 wxT("saveToModflow"));
    auto* rechargeUnitLabel =
        addLabel(this, wxT("Recharge Units:"), wxPoint(90, 188), 8, wxT("rechargeUnitLabel"));
    auto* dischargeUnitLabel =
        addLabel(this, wxT("Discharge Units:"), wxPoint(430, 188), 8, wxT("dischargeUnitLabel"));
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
    halves->Add(half(rechargeCaption, rechargeStart, rechargeInsert, rechargeDelete, rechargeEnd,
                     recharge_, rechargeUnitLabel, rechargeUnit_),
                1, wxEXPAND | wxRIGHT, 3 * kGap);
    halves->Add(half(wellsCaption, wellsStart, wellsInsert, wellsDelete, wellsEnd, wells_,
                     dischargeUnitLabel, dischargeUnit_),
                1, wxEXPAND);
    // The period count and its label share the bottom row with the save button.
    setPageSections(this, {halves, spreadGroupRow(row({periodCount_, periodsLabel}), saveButton)});
    addUnitCaption(recharge_, ListValues::Recharge);
    addUnitCaption(wells_, ListValues::WellRates);

    showEntriesAs(recharge_, EntryKind::Parameter);
    showEntriesAs(wells_, EntryKind::File);
    showEntryMaps(host(), recharge_, MapSource::Recharge, "recharge");
    showEntryMaps(host(), wells_, MapSource::Wells, "wells");

    bindButton(rechargeInsert, &RechargeWellsPage::insertRecharge);
    bindButton(wellsInsert, &RechargeWellsPage::insertWellList);
    // Each Delete button clears its whole list, not just the selected entry. The list is captured
    // by value, so the handler keeps pointing at its own list.
    for (auto [button, list] :
         {std::pair{rechargeDelete, recharge_}, std::pair{wellsDelete, wells_}}) {
        Bind(
            wxEVT_BUTTON, [list = list](wxCommandEvent&) { list->Clear(); }, button->GetId());
    }
    bindButton(saveButton, &RechargeWellsPage::saveToModflow);
}

void RechargeWellsPage::fill(const veldra::ProjectData& project) {
    setEntries(recharge_, project.recharge);
    setEntries(wells_, project.wellLists);
    // The selections are indices into the unit lists built in createControls.
    rechargeUnit_->SetSelection(project.rechargeUnit);
    dischargeUnit_->SetSelection(project.dischargeUnit);
}

void RechargeWellsPage::collect(veldra::ProjectData& project) const {
    project.recharge = entriesOf(recharge_);
    project.wellLists = entriesOf(wells_);
    project.rechargeUnit = rechargeUnit_->GetSelection();
    project.dischargeUnit = dischargeUnit_->GetSelection();
}

// The count is only shown once a DIS file has been written, because stressPeriodCount comes from
// it.
void RechargeWellsPage::showOpenedModel(const ModelState& model) {
    if (model.disWritten) {
        showPeriodCount(periodCount_, model);
    }
}

void RechargeWellsPage::insertRecharge(wxCommandEvent& /*event*/) {
    ModelState& state = model();
    // The count is refreshed before any check, so it is current even when the insert is refused.
    showPeriodCount(periodCount_, state);
    if (!state.disWritten) {
        showMessage(wxT("Please write the DIS file first: the recharge entries belong to its "
                        "stress periods."));
        return;
    }
    // One entry per stress period, filled in order: the next entry's period index is the list's
    // current length. With 3 periods and 3 entries, the insert is refused.
    const std::size_t periods = state.timeStepCounts.size();
    const std::size_t position = recharge_->GetCount();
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
    if (state.rechargeKinds.size() < periods) {
        state.rechargeKinds.resize(periods, 0);
    }
    if (state.rechargeConstants.size() < periods) {
        state.rechargeConstants.resize(periods, 0.0);
    }
    state.rechargeKinds[position] = answer->kind;
    // A file entry sets only its kind; the constant already stored for that period stays as it
    // was.
    if (answer->kind > 0) {
        state.rechargeConstants[position] = answer->constant;
    }
    appendEntry(recharge_, answer->entry.utf8_string());
}

// A cancelled chooser or an empty path adds nothing.
void RechargeWellsPage::insertWellList(wxCommandEvent& /*event*/) {
    if (const auto path = chooseFile(host().chooser(SharedChooser::General));
        path && !path->empty()) {
        appendEntry(wells_, *path);
    }
}

// Writes from the stored project data and model, and hands the result to the host to report.
void RechargeWellsPage::saveToModflow(wxCommandEvent& /*event*/) {
    host().reportPageWrite(veldra::writeRechargeWellsPage(host().projectData(), model()));
}
