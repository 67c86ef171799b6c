#pragma once

#include "views/map_panel.h"
#include "views/section_panel.h"

#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

// The structure of the model: the model top as a map with the line of the section marked, and
// the section along a row or a column chosen with the slider or by a click on the map.
class CrossSectionWindow : public wxFrame {
public:
    // `surfaces` are the model top and the layer bottoms, all of one geometry; `names` their
    // files; `wells` every well of the model.
    CrossSectionWindow(wxWindow* parent, std::vector<veldra::MapGrid> surfaces,
                       std::vector<std::string> names, std::vector<veldra::WellPoint> wells);

    // Shows the section along row or column `index` (from 0).
    void showSection(veldra::SectionAxis axis, int index);

    MapPanel* map() const { return map_; }
    SectionPanel* sectionPanel() const { return section_; }
    wxSlider* slider() const { return slider_; }
    wxRadioButton* rowButton() const { return rowButton_; }
    wxRadioButton* columnButton() const { return columnButton_; }

private:
    veldra::SectionAxis axis() const;
    void onAxisChanged();

    std::vector<veldra::MapGrid> surfaces_;
    std::vector<std::string> names_;
    std::vector<veldra::WellPoint> wells_;
    MapPanel* map_;
    SectionPanel* section_;
    wxSlider* slider_;
    wxRadioButton* rowButton_;
    wxRadioButton* columnButton_;
    wxStaticText* readout_;
};
