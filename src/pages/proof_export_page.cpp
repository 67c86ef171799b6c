#include "app/gui2Frm.h"

// The "Proof+Export" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateProofExportPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonSaveRunModflowClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonTransferToGISClick(wxCommandEvent& /*event*/) {}
