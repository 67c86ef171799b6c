#include "app/gui2Frm.h"

// The "Discretization" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateDiscretizationPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonInsertLayerBottomClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelLayerBottomsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonInsertPeriodClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelStressPeriodsClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonSaveDisFileClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonShowStructureClick(wxCommandEvent& /*event*/) {}
