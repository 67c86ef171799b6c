#pragma once

#include "maps/colour_scale.h"
#include "maps/contour_lines.h"
#include "maps/cross_section.h"
#include "maps/map_grid.h"
#include "maps/raster_image.h"
#include "maps/view_transform.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A grid drawn as a colour map with its legend (value range on the viridis ramp), the model
// outline and, optionally, well symbols sized by rate, labelled contour lines and a marked row
// or column. The wheel zooms about the pointer, a drag pans, a click without drag reports the
// map point. Under the pointer it reports x, y, row, column and value; over a well it shows the
// well's file line, layer and rate as a tooltip.
class MapPanel : public wxPanel {
public:
    static constexpr int kLegendWidth = 120;
    static constexpr int kMargin = 10;

    explicit MapPanel(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Shows `grid`, coloured from its smallest to its largest value, and fits it into the view.
    void setGrid(veldra::MapGrid grid, const wxString& valueName);
    void setWells(std::vector<veldra::WellPoint> wells);
    void setContours(std::vector<veldra::ContourSegment> contours);
    // Marks a row or a column of the grid (the line of a cross-section).
    void setMarkedLine(std::optional<std::pair<veldra::SectionAxis, int>> line);

    const veldra::MapGrid& grid() const { return grid_; }
    const veldra::ColourScale& scale() const { return scale_; }
    const veldra::ViewTransform& view() const { return view_; }
    void setView(const veldra::ViewTransform& view);
    // Shows the whole grid again.
    void fit();

    // The picture as the panel shows it, drawn at `size`: the same map extent and legend, the
    // map scaled to the new width.
    wxImage renderImage(const wxSize& size);
    // What the readout says for the map point under pixel (px, py) of the panel.
    wxString readoutAt(int px, int py) const;
    // The well under pixel (px, py) as tooltip text; empty when none.
    wxString wellTooltipAt(int px, int py) const;

    std::function<void(const wxString&)> onReadout;
    std::function<void(double x, double y)> onMapClick;

    static constexpr double kWellMinRadius = 3.0;
    static constexpr double kWellMaxRadius = 14.0;

private:
    void draw(wxDC& dc, const wxSize& size, const veldra::ViewTransform& view);
    void drawRaster(wxDC& dc, const wxSize& mapSize, const veldra::ViewTransform& view);
    void drawOutline(wxDC& dc, const veldra::ViewTransform& view);
    void drawContours(wxDC& dc, const wxSize& mapSize, const veldra::ViewTransform& view);
    void drawWells(wxDC& dc, const veldra::ViewTransform& view);
    void drawMarkedLine(wxDC& dc, const veldra::ViewTransform& view);
    void drawLegend(wxDC& dc, const wxSize& size);
    wxSize mapSize() const;

    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onWheel(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);

    veldra::MapGrid grid_;
    wxString valueName_;
    bool hasRange_ = false;
    veldra::ColourScale scale_;
    std::unique_ptr<veldra::RasterImage> raster_;
    std::vector<veldra::MapSegment> outline_;
    std::vector<veldra::ContourSegment> contours_;
    std::vector<veldra::WellPoint> wells_;
    std::optional<std::pair<veldra::SectionAxis, int>> markedLine_;
    veldra::ViewTransform view_;
    bool fitted_ = false;
    std::optional<wxPoint> dragStart_;
    wxPoint lastDrag_;
    bool dragged_ = false;
};
