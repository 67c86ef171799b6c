#pragma once

#include "results/transfer2gis.h"

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

// What the transfer did, for its one summary at the end.
struct TransferSummary {
    std::string exchangeDirectory;
    std::vector<WrittenGrid> written;
    // The stress period and layer numbers the saved positions stand for (from the OC file
    // last written); positions without a number show the position + 1.
    std::vector<int> savedPeriods;
    std::vector<int> savedLayers;
    std::vector<std::string> problems; // grids that could not be written
    bool stopped = false;              // the user stopped the transfer
    std::string unitText;              // which length unit the grids' heads are in
};

// The one window at the end of "Transfer results to GIS": the grids written (stress period,
// layer, file), the grids that could not be written, and a button that opens the exchange
// folder.
class TransferSummaryDialog : public wxDialog {
public:
    enum { ID_OPEN_EXCHANGE_FOLDER = 2001 };

    TransferSummaryDialog(wxWindow* parent, const TransferSummary& summary);

    wxString headline() const { return headline_->GetLabel(); }
    wxString unitText() const { return unitText_->GetLabel(); }
    wxListCtrl* grids() const { return grids_; }
    // The text of one cell of the grid table.
    wxString gridCell(long row, int column) const;

    // Opens a folder in the user's file manager; true when it could. Tests replace it.
    std::function<bool(const wxString& folder)> openFolder = [](const wxString& folder) {
        return wxLaunchDefaultApplication(folder);
    };

private:
    void openExchangeFolder(wxCommandEvent& event);

    std::string exchangeDirectory_;
    wxStaticText* headline_ = nullptr;
    wxStaticText* unitText_ = nullptr;
    wxListCtrl* grids_ = nullptr;
};
