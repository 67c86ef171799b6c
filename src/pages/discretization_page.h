#pragma once

#include "pages/notebook_page.h"

#include <wx/choice.h>
#include <wx/listbox.h>

// The "Discretization" page: the layer surfaces (model top first, then each layer's bottom),
// the stress periods and the length and time units; its buttons write the DIS file and the
// structure file.
class DiscretizationPage : public NotebookPage {
public:
    DiscretizationPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;
    void showModel(const ModelState& model) override;

private:
    void createControls();

    void insertSurface(wxCommandEvent& event);
    void deleteSurfaces(wxCommandEvent& event);
    void insertPeriod(wxCommandEvent& event);
    void deletePeriods(wxCommandEvent& event);
    void saveToModflow(wxCommandEvent& event);
    void showStructure(wxCommandEvent& event);
    // The periods show their lengths in the chosen time unit.
    void relabelPeriods();

    wxListBox* surfaces_ = nullptr;
    wxListBox* periods_ = nullptr;
    wxChoice* lengthUnit_ = nullptr;
    wxChoice* timeUnit_ = nullptr;
};
