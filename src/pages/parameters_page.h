#pragma once

#include "pages/notebook_page.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <vector>

// The "Parameters" page: per layer one entry each of horizontal and vertical hydraulic
// conductivity, specific storage and specific yield (a constant or a distribution grid), the
// averaging method and the meaning of the vertical values; "Save to MODFLOW" writes the LPF
// file.
class ParametersPage : public NotebookPage {
public:
    ParametersPage(wxNotebook* notebook, PageHost& host);

    void fill(const veldra::ProjectData& project) override;
    void collect(veldra::ProjectData& project) const override;
    void showModel(const ModelState& model) override;
    void showOpenedModel(const ModelState& model) override;

private:
    void createControls();

    void insertHorConduct(wxCommandEvent& event);
    void insertVertConduct(wxCommandEvent& event);
    void insertSpecStorage(wxCommandEvent& event);
    void insertSpecYield(wxCommandEvent& event);
    void deleteHorConduct(wxCommandEvent& event);
    void saveToModflow(wxCommandEvent& event);

    wxListBox* horConduct_ = nullptr;
    wxListBox* vertConduct_ = nullptr;
    wxListBox* specStorage_ = nullptr;
    wxListBox* specYield_ = nullptr;
    // Harmonic mean, logarithmic mean, arithmetic + log: codes "0", "1", "2".
    std::vector<wxRadioButton*> averaging_;
    // Vertical values, ratio horizontal/vertical: codes "0", "1".
    std::vector<wxRadioButton*> verticalMode_;
    wxStaticText* layerCount_ = nullptr;
};
