/*
 * Shows what a transfer of result grids to the exchange folder produced: a headline with counts,
 * the unit text and one list row per written grid. When any grid failed, it also shows a red list
 * of problems. savedNumber turns the saved positions in the summary into stress period and layer
 * numbers. The exchange folder path is kept so the Open button can pass it to openFolder later; a
 * failure there is reported in a message box.
 */
#include "dialogs/transfer_summary_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <filesystem>

namespace {

// The number a saved position stands for: from the OC file, else the position + 1.
int savedNumber(const std::vector<int>& numbers, long position) {
    // A position inside the list takes the number stored there, and any other position falls back
    // to position plus one. With numbers 1, 5, 10: position 1 gives 5, position 3 gives 4 and
    // position -1 gives 0.
    if (position >= 0 && static_cast<std::size_t>(position) < numbers.size()) {
        return numbers[static_cast<std::size_t>(position)];
    }
    return static_cast<int>(position) + 1;
}

wxString headlineOf(const TransferSummary& summary) {
    // The count picks the singular or plural wording, so one grid reads Wrote 1 grid; the stopped
    // note and the failure note are appended in that order.
    wxString text = wxString::Format(summary.written.size() == 1 ? wxT("Wrote %zu grid")
                                                                 : wxT("Wrote %zu grids"),
                                     summary.written.size()) +
                    wxT(" in ") + wxString::FromUTF8(summary.exchangeDirectory);
    if (summary.stopped) {
        text += wxT("; the transfer was stopped before the last grid");
    }
    if (!summary.problems.empty()) {
        text += wxString::Format(wxT("; %zu could not be written"), summary.problems.size());
    }
    return text;
}

} // namespace

TransferSummaryDialog::TransferSummaryDialog(wxWindow* parent, const TransferSummary& summary)
    : wxDialog(parent, wxID_ANY, wxT("Results transferred to the GIS"), wxDefaultPosition,
               wxSize(620, 440), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxT("transferSummary")),
      exchangeDirectory_(summary.exchangeDirectory) {
    headline_ = new wxStaticText(this, wxID_ANY, headlineOf(summary));
    unitText_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(summary.unitText));
    grids_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    grids_->AppendColumn(wxT("Stress period"), wxLIST_FORMAT_RIGHT, 110);
    grids_->AppendColumn(wxT("Layer"), wxLIST_FORMAT_RIGHT, 70);
    grids_->AppendColumn(wxT("File"), wxLIST_FORMAT_LEFT, 380);
    for (const WrittenGrid& grid : summary.written) {
        // Each row is appended at the current end, so the rows follow the order of
        // summary.written.
        const long row = grids_->InsertItem(
            grids_->GetItemCount(),
            wxString::Format(wxT("%d"), savedNumber(summary.savedPeriods, grid.period)));
        grids_->SetItem(row, 1,
                        wxString::Format(wxT("%d"), savedNumber(summary.savedLayers, grid.layer)));
        // Only the file name is listed, since the headline already names the folder.
        grids_->SetItem(row, 2,
                        wxString::FromUTF8(std::filesystem::path(grid.path).filename().string()));
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(headline_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(unitText_, 0, wxALL, 10);
    sizer->Add(grids_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    if (!summary.problems.empty()) {
        wxString problems = wxT("Not written:");
        for (const std::string& problem : summary.problems) {
            problems += wxString::FromUTF8("\n\u2022 ") + wxString::FromUTF8(problem);
        }
        auto* text = new wxStaticText(this, wxID_ANY, problems);
        text->SetForegroundColour(wxColour(180, 0, 0));
        sizer->Add(text, 0, wxALL, 10);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* open = new wxButton(this, ID_OPEN_EXCHANGE_FOLDER, wxT("Open exchange folder"));
    buttons->Add(open, 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, wxT("Close")), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(sizer);
    SetEscapeId(wxID_OK);
    // The Open button has its own id and is bound here; Close uses wxID_OK and, through
    // SetEscapeId, also answers Escape.
    open->Bind(wxEVT_BUTTON, &TransferSummaryDialog::openExchangeFolder, this);
    CentreOnParent();
}

wxString TransferSummaryDialog::gridCell(long row, int column) const {
    return grids_->GetItemText(row, column);
}

void TransferSummaryDialog::openExchangeFolder(wxCommandEvent& /*event*/) {
    const wxString folder = wxString::FromUTF8(exchangeDirectory_);
    if (!openFolder(folder)) {
        wxMessageBox(wxT("The exchange folder could not be opened: ") + folder, wxT("Message"),
                     wxOK | wxCENTRE, nullptr);
    }
}
