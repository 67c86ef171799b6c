#pragma once

#include "pages/notebook_page.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

// The "Recharge+Wells" page: one recharge entry and one well list file per stress period, the
// recharge and discharge units; "Save to MODFLOW" writes the RCH and WEL files.
class RechargeWellsPage : public NotebookPage {
public:
    RechargeWellsPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;
    void showOpenedModel(const ModelState& model) override;

private:
    void createControls();

    void insertRecharge(wxCommandEvent& event);
    void insertWellList(wxCommandEvent& event);
    void saveToModflow(wxCommandEvent& event);

    wxListBox* recharge_ = nullptr;
    wxListBox* wells_ = nullptr;
    wxChoice* rechargeUnit_ = nullptr;
    wxChoice* dischargeUnit_ = nullptr;
    wxStaticText* periodCount_ = nullptr;
};
