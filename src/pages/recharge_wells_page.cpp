#include "app/gui2Frm.h"

// The "Recharge+Wells" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateRechargeWellsPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonRechInsertClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonRechClearClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonWellsInsertClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonWellsDeleteClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonRechWellsSaveModflowClick(wxCommandEvent& /*event*/) {}
