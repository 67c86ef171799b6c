#pragma once

#include "pages/notebook_page.h"

#include <wx/listbox.h>
#include <wx/stattext.h>

// The "Boundary Conditions" page: per layer a boundary grid (IBOUND) and an initial-head grid
// (STRT), each in its own list; "Save to MODFLOW" writes the BA6 file.
class BoundaryConditionsPage : public NotebookPage {
public:
    BoundaryConditionsPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;
    void showOpenedModel(const ModelState& model) override;

private:
    void createControls();

    void insertBoundaryGrid(wxCommandEvent& event);
    void insertInitialHeads(wxCommandEvent& event);
    void saveToModflow(wxCommandEvent& event);

    wxListBox* boundaryGrids_ = nullptr;
    wxListBox* initialHeads_ = nullptr;
    wxStaticText* layerCount_ = nullptr;
};
