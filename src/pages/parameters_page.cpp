#include "app/gui2Frm.h"

// The "Parameters" page: its controls and its handlers. Not built yet.
void gui2Frm::CreateParametersPage(wxPanel* /*page*/) {}

void gui2Frm::WxButtonInsertHorConductClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonInsertVertConductClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonInsertSpecStorageClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonInsertSpecYieldClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelHorConductClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelVertConductClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelSpecStorageClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonDelSpecYieldClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxRadioButtonHarmonicMeanClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxRadioButtonAverLogClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxRadioButtonAverArithLogClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxRadioButtonVertValuesClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxRadioButtonRatioHVClick(wxCommandEvent& /*event*/) {}
void gui2Frm::WxButtonSaveParametersModflowClick(wxCommandEvent& /*event*/) {}
