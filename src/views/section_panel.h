#pragma once

#include "maps/cross_section.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <optional>

// Draws a cross-section: each layer's cells filled in the layer's colour between its top and
// bottom, the surfaces as lines, cells whose bottom lies at or above their top in red, and the
// wells as vertical marks down to the bottom of their layer.
class SectionPanel : public wxPanel {
public:
    explicit SectionPanel(wxWindow* parent, wxWindowID id = wxID_ANY);

    void setSection(veldra::CrossSection section);
    const std::optional<veldra::CrossSection>& section() const { return section_; }
    wxImage renderImage(const wxSize& size);

    // The colour of a layer (from 1) and of a cell whose bottom lies at or above its top.
    static wxColour layerColour(int layer);
    static const wxColour kInvertedColour;

    // Plot area inside a picture of `size`: margins for the axis labels and the title.
    static wxRect plotArea(const wxSize& size);

private:
    void draw(wxDC& dc, const wxSize& size);
    void onPaint(wxPaintEvent& event);

    std::optional<veldra::CrossSection> section_;
};
