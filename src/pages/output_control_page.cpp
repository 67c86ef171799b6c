#include "app/gui2Frm.h"

// The "Output Control" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateOutputControlPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonAddSavePeriodClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonAddSaveLayerClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxCheckBoxSaveResAllStressPeriodsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxCheckBoxSaveResAllLayersClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxListBoxSaveResStressPeriodsSelected(wxCommandEvent& /*event*/) {}
void gui2Frm::WxListBoxSaveResLayersSelected(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonSaveOutputControlClick(wxCommandEvent& /*event*/) {}
