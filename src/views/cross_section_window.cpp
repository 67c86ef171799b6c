/*
 * A window with a control row (row or column choice, slider, Fit, PNG save), the map of the model
 * top beside the section panel, and a readout line. Every way to a new section (construction,
 * slider, axis change, click on the map) ends in showSection. showSection builds the section from
 * the surfaces and, only when that succeeds, brings the radio buttons, the slider range and value,
 * the section panel and the marked line on the map in line with it. The slider counts from 1;
 * showSection takes indexes from 0.
 */
#include "views/cross_section_window.h"

#include "ui/message_box.h"
#include "views/png_export.h"

#include <wx/button.h>
#include <wx/sizer.h>

CrossSectionWindow::CrossSectionWindow(wxWindow* parent, std::vector<veldra::MapGrid> surfaces,
                                       std::vector<std::string> names,
                                       std::vector<veldra::WellPoint> wells)
    : wxFrame(parent, wxID_ANY, wxT("Structure"), wxDefaultPosition, wxSize(1200, 620)),
      surfaces_(std::move(surfaces)), names_(std::move(names)), wells_(std::move(wells)) {
    auto* content = new wxPanel(this);
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    rowButton_ = new wxRadioButton(content, wxID_ANY, wxT("Row"), wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    columnButton_ = new wxRadioButton(content, wxID_ANY, wxT("Column"));
    // The first surface, the model top, sets the grid size, so `surfaces` must not be empty. The
    // slider starts in the middle (7 rows give 4), and max(rows, 1) keeps a valid range for a grid
    // without rows.
    const int rows = surfaces_.front().nrows;
    slider_ = new wxSlider(content, wxID_ANY, (rows + 1) / 2, 1, std::max(rows, 1),
                           wxDefaultPosition, wxSize(300, -1), wxSL_HORIZONTAL | wxSL_LABELS);
    auto* fit = new wxButton(content, wxID_ANY, wxT("Fit"));
    auto* save = new wxButton(content, wxID_ANY, wxT("Save section PNG..."));
    controls->Add(rowButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    controls->Add(columnButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    controls->Add(slider_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    controls->Add(fit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    controls->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    auto* views = new wxBoxSizer(wxHORIZONTAL);
    map_ = new MapPanel(content);
    map_->SetMinSize(wxSize(420, 300));
    section_ = new SectionPanel(content);
    views->Add(map_, 2, wxEXPAND | wxALL, 4);
    views->Add(section_, 3, wxEXPAND | wxALL, 4);

    readout_ = new wxStaticText(content, wxID_ANY, wxT("Click the map to choose the line."));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(controls, 0, wxEXPAND);
    column->Add(views, 1, wxEXPAND);
    column->Add(readout_, 0, wxEXPAND | wxALL, 6);
    content->SetSizer(column);

    map_->setGrid(surfaces_.front(), wxString::FromUTF8("model top"));
    map_->setWells(wells_);
    // The map decides the readout text; the window only shows it.
    map_->onReadout = [this](const wxString& text) { readout_->SetLabel(text); };
    map_->onMapClick = [this](double x, double y) {
        // cellAt gives nothing outside the grid, so a click there is ignored. Otherwise the
        // clicked cell's row or column is used, following the current axis.
        if (const auto cell = surfaces_.front().cellAt(x, y)) {
            showSection(axis(), axis() == veldra::SectionAxis::Row ? cell->row : cell->column);
        }
    };
    rowButton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { onAxisChanged(); });
    columnButton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { onAxisChanged(); });
    slider_->Bind(wxEVT_SLIDER,
                  [this](wxCommandEvent&) { showSection(axis(), slider_->GetValue() - 1); });
    fit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { map_->fit(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The picture is rendered at the section panel's current size.
        askAndSavePicture(this, section_->GetClientSize(),
                          [this](const wxSize& size) { return section_->renderImage(size); });
    });
    // The window opens on the middle row, the slider's starting value.
    showSection(veldra::SectionAxis::Row, slider_->GetValue() - 1);
}

veldra::SectionAxis CrossSectionWindow::axis() const {
    return columnButton_->GetValue() ? veldra::SectionAxis::Column : veldra::SectionAxis::Row;
}

// Changing the axis re-centres the slider on the new axis. Example: 40 columns give (40 + 1) / 2 =
// 20.
void CrossSectionWindow::onAxisChanged() {
    const veldra::MapGrid& top = surfaces_.front();
    const int count = axis() == veldra::SectionAxis::Row ? top.nrows : top.ncols;
    slider_->SetRange(1, std::max(count, 1));
    slider_->SetValue((count + 1) / 2);
    showSection(axis(), slider_->GetValue() - 1);
}

void CrossSectionWindow::showSection(veldra::SectionAxis axis, int index) {
    const auto result = veldra::buildCrossSection(surfaces_, names_, axis, index, wells_);
    // On failure only the readout changes; the controls and both views keep the last section.
    if (!result.section) {
        readout_->SetLabel(wxString::FromUTF8(result.error));
        return;
    }
    (axis == veldra::SectionAxis::Row ? rowButton_ : columnButton_)->SetValue(true);
    // The range is reset for the axis before the value is set, so the value cannot be clamped to
    // the other axis's range.
    slider_->SetRange(1, std::max(axis == veldra::SectionAxis::Row ? surfaces_.front().nrows
                                                                   : surfaces_.front().ncols,
                                  1));
    slider_->SetValue(index + 1);
    section_->setSection(*result.section);
    map_->setMarkedLine(std::pair{axis, index});
}
