#pragma once

#include "views/map_panel.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// A window around one map: a row of controls (Fit, Save PNG, and whatever a derived window
// adds), the map and, under it, the readout of the point under the pointer.
class MapWindow : public wxFrame {
public:
    MapWindow(wxWindow* parent, const wxString& title);

    MapPanel* map() const { return map_; }
    wxStaticText* readout() const { return readout_; }
    wxButton* fitButton() const { return fitButton_; }
    wxButton* saveButton() const { return saveButton_; }

protected:
    // The row of controls above the map; derived windows add theirs after Fit and Save PNG.
    wxBoxSizer* controls() const { return controls_; }
    wxPanel* content() const { return content_; }

private:
    wxPanel* content_;
    wxBoxSizer* controls_;
    MapPanel* map_;
    wxStaticText* readout_;
    wxButton* fitButton_;
    wxButton* saveButton_;
};
