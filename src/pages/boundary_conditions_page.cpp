#include "app/gui2Frm.h"

// The "Boundary Conditions" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateBoundaryConditionsPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonInsertBoundaryCondClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonClearBoundaryCondClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonInsertInitialHeadsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonClearInitialHeadsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonSaveBoundaryCondInitialHeadsClick(wxCommandEvent& /*event*/) {}
