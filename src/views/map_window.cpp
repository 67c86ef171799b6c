/*
 * A frame with Fit and Save PNG buttons in a row above a MapPanel and a readout line below it. The
 * readout label follows the panel's onReadout, Fit calls the panel's fit, and saving hands the
 * panel's current client size to askAndSavePicture, which renders through renderImage at the
 * chosen size.
 */
#include "views/map_window.h"

#include "views/png_export.h"

MapWindow::MapWindow(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(860, 640)) {
    content_ = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    controls_ = new wxBoxSizer(wxHORIZONTAL);
    fitButton_ = new wxButton(content_, wxID_ANY, wxT("Fit"));
    saveButton_ = new wxButton(content_, wxID_ANY, wxT("Save PNG..."));
    controls_->Add(fitButton_, 0, wxALL, 4);
    controls_->Add(saveButton_, 0, wxALL, 4);
    map_ = new MapPanel(content_);
    readout_ = new wxStaticText(content_, wxID_ANY, wxT(" "));
    column->Add(controls_, 0, wxEXPAND);
    // The map gets all the spare height.
    column->Add(map_, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(readout_, 0, wxEXPAND | wxALL, 6);
    content_->SetSizer(column);

    map_->onReadout = [this](const wxString& text) { readout_->SetLabel(text); };
    fitButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { map_->fit(); });
    saveButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        askAndSavePicture(this, map_->GetClientSize(),
                          [this](const wxSize& size) { return map_->renderImage(size); });
    });
}
