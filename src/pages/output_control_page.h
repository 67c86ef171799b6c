#pragma once

#include "pages/notebook_page.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>

// The "Output Control" page: which stress periods and layers have their heads saved; "Save to
// MODFLOW" writes the OC file.
class OutputControlPage : public NotebookPage {
public:
    OutputControlPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;

private:
    void createControls();

    void addSavedPeriods(wxCommandEvent& event);
    void addSavedLayers(wxCommandEvent& event);
    void saveToModflow(wxCommandEvent& event);

    wxListBox* savedPeriods_ = nullptr;
    wxCheckBox* allPeriods_ = nullptr;
    wxListBox* savedLayers_ = nullptr;
    wxCheckBox* allLayers_ = nullptr;
};
