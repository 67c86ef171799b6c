#pragma once

#include "pages/notebook_page.h"

#include <wx/textctrl.h>

// The "Proof+Export" page: the four PCG solver settings, and the buttons that write the
// solver and name files and run the model, and that bring its heads back to the GIS.
class ProofExportPage : public NotebookPage {
public:
    ProofExportPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;

private:
    void createControls();

    void saveAndRun(wxCommandEvent& event);
    void transferToGis(wxCommandEvent& event);

    wxTextCtrl* outerIterations_ = nullptr;
    wxTextCtrl* innerIterations_ = nullptr;
    wxTextCtrl* headChangeCriterion_ = nullptr;
    wxTextCtrl* residualCriterion_ = nullptr;
};
