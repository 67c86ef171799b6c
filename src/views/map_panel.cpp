/*
 * Draws a grid as a coloured raster, with the model outline, contour lines, a marked row or
 * column, well symbols and a legend column, and turns mouse input into zoom, pan, clicks and
 * readouts. setGrid rebuilds the colour scale, raster and outline from each new grid, and it
 * refits the view only when the grid's geometry changes; the other setters store their data and
 * repaint. A single draw routine serves both onPaint, at the panel size with the current view, and
 * renderImage, at any size with an adjusted view. The shared state is view_: fit sets it from the
 * grid extent, the wheel and drags change it, and the readout and click handlers read it back. The
 * legend takes the rightmost kLegendWidth pixels and the map gets the rest, at least one pixel
 * each way.
 */
#include "views/map_panel.h"

#include "maps/well_symbols.h"
#include "model/number_format.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using veldra::ViewTransform;

// Handed to the raster renderer as its background colour; it matches the white the DC is cleared
// with.
constexpr veldra::Rgb kBackground{255, 255, 255};
const wxColour kOutlineColour(20, 20, 20);
const wxColour kContourColour(30, 30, 30);
const wxColour kMarkedLineColour(220, 30, 30);
const wxColour kPumpingColour(215, 48, 39);
const wxColour kInjectionColour(69, 117, 180);

wxString numberText(double value) {
    return wxString::FromUTF8(veldra::formatG(value));
}

// Map coordinates to a tenth of a unit: "%g" would cut a UTM northing to six digits.
wxString coordinateText(double value) {
    char text[64];
    // to_chars writes no terminator, so the length comes from the returned end pointer. For
    // example, 5432109.87 becomes "5432109.9".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return wxString::FromUTF8(text, static_cast<std::size_t>(end.ptr - text));
}

bool onScreen(double x, double y, const wxSize& size) {
    // Allows one pixel of slack around the map area, so a point lying exactly on the border still
    // counts as shown.
    return x >= -1 && y >= -1 && x <= size.x + 1 && y <= size.y + 1;
}

} // namespace

MapPanel::MapPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(640, 480), wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC needs the paint background style. Full repaint on resize is needed
    // because the legend's position depends on the width.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MapPanel::onPaint, this);
    Bind(wxEVT_SIZE, &MapPanel::onSize, this);
    Bind(wxEVT_MOUSEWHEEL, &MapPanel::onWheel, this);
    Bind(wxEVT_LEFT_DOWN, &MapPanel::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &MapPanel::onLeftUp, this);
    Bind(wxEVT_MOTION, &MapPanel::onMotion, this);
}

void MapPanel::setGrid(veldra::MapGrid grid, const wxString& valueName) {
    // Checked before grid_ is replaced. The first grid always fits because fitted_ starts false. A
    // later grid of the same geometry keeps the current zoom and pan.
    const bool sameGeometry = fitted_ && grid.sameGeometry(grid_);
    grid_ = std::move(grid);
    valueName_ = valueName;
    const auto range = veldra::valueRange(grid_);
    hasRange_ = range.has_value();
    // A grid with no values gets a default scale, and hasRange_ false makes the legend say "no
    // values" instead of drawing a ramp.
    scale_ = range ? veldra::ColourScale(range->min, range->max) : veldra::ColourScale();
    raster_ = std::make_unique<veldra::RasterImage>(grid_, scale_);
    outline_ = veldra::modelOutline(grid_);
    // Old contours belong to the previous grid, so they are dropped here; callers that want
    // contours call setContours after setGrid.
    contours_.clear();
    if (!sameGeometry) {
        fit();
    }
    Refresh();
}

void MapPanel::setWells(std::vector<veldra::WellPoint> wells) {
    wells_ = std::move(wells);
    Refresh();
}

void MapPanel::setContours(std::vector<veldra::ContourSegment> contours) {
    contours_ = std::move(contours);
    Refresh();
}

void MapPanel::setMarkedLine(std::optional<std::pair<veldra::SectionAxis, int>> line) {
    markedLine_ = line;
    Refresh();
}

void MapPanel::setView(const ViewTransform& view) {
    view_ = view;
    // Marking the view as fitted lets a later setGrid of the same geometry keep this view.
    fitted_ = true;
    Refresh();
}

wxSize MapPanel::mapSize() const {
    const wxSize size = GetClientSize();
    // For example, a 640x480 client area gives a 520x480 map area.
    return wxSize(std::max(1, size.x - kLegendWidth), std::max(1, size.y));
}

void MapPanel::fit() {
    const wxSize size = mapSize();
    view_ = ViewTransform::fit(grid_.xllcorner, grid_.yllcorner, grid_.xMax(), grid_.yMax(), size.x,
                               size.y, kMargin);
    fitted_ = true;
    Refresh();
}

wxImage MapPanel::renderImage(const wxSize& size) {
    const wxSize shown = mapSize();
    const int mapWidth = std::max(1, size.x - kLegendWidth);
    ViewTransform view = view_;
    if (mapWidth != shown.x) {
        // The same map extent across the wider picture, centred vertically as shown.
        const double scale = view_.unitsPerPixel() * shown.x / mapWidth;
        const double centreY = view_.toMapY(shown.y / 2.0);
        view = ViewTransform(view_.left(), centreY + scale * size.y / 2.0, scale);
    }
    wxBitmap bitmap(size, 24);
    {
        // The memory DC lives in its own scope so that it releases the bitmap before
        // ConvertToImage reads it.
        wxMemoryDC dc(bitmap);
        draw(dc, size, view);
    }
    return bitmap.ConvertToImage();
}

void MapPanel::draw(wxDC& dc, const wxSize& size, const ViewTransform& view) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize map(std::max(1, size.x - kLegendWidth), std::max(1, size.y));
    // Before any grid is set, only the legend is drawn.
    if (raster_) {
        drawRaster(dc, map, view);
        // Clipping begins after the raster, so the outline, contours, marked line and wells cannot
        // spill into the legend column; the clip is removed before the legend is drawn.
        dc.SetClippingRegion(wxPoint(0, 0), map);
        drawOutline(dc, view);
        drawContours(dc, map, view);
        drawMarkedLine(dc, view);
        drawWells(dc, view);
        dc.DestroyClippingRegion();
    }
    drawLegend(dc, size);
}

void MapPanel::drawRaster(wxDC& dc, const wxSize& mapSize, const ViewTransform& view) {
    // The image is left uncleared because the raster writes every RGB byte of the map area
    // straight into its data.
    wxImage image(mapSize.x, mapSize.y, false);
    raster_->render(view, mapSize.x, mapSize.y, image.GetData(), kBackground);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
}

void MapPanel::drawOutline(wxDC& dc, const ViewTransform& view) {
    dc.SetPen(wxPen(kOutlineColour, 2));
    for (const veldra::MapSegment& s : outline_) {
        dc.DrawLine(wxRound(view.toPixelX(s.x1)), wxRound(view.toPixelY(s.y1)),
                    wxRound(view.toPixelX(s.x2)), wxRound(view.toPixelY(s.y2)));
    }
}

void MapPanel::drawContours(wxDC& dc, const wxSize& mapSize, const ViewTransform& view) {
    if (contours_.empty()) {
        return;
    }
    dc.SetPen(wxPen(kContourColour, 1));
    struct Label {
        double x;
        double y;
        double level;
    };
    std::vector<Label> labels;
    constexpr double kLabelSpacing = 120.0;
    // Labels are only collected in this loop and drawn after every line, so they sit on top inside
    // white boxes.
    for (const veldra::ContourSegment& s : contours_) {
        const double x1 = view.toPixelX(s.x1);
        const double y1 = view.toPixelY(s.y1);
        const double x2 = view.toPixelX(s.x2);
        const double y2 = view.toPixelY(s.y2);
        // A segment is skipped only when both of its ends fall outside the map area plus one
        // pixel.
        if (!onScreen(x1, y1, mapSize) && !onScreen(x2, y2, mapSize)) {
            continue;
        }
        dc.DrawLine(wxRound(x1), wxRound(y1), wxRound(x2), wxRound(y2));
        // A label on the first piece of a line that lies far enough from every other label.
        const double mx = (x1 + x2) / 2;
        const double my = (y1 + y2) / 2;
        // A label's centre must lie at least 20 pixels from the left and right edges and 10 pixels
        // from the top and bottom, which leaves room for the text.
        if (mx < 20 || my < 10 || mx > mapSize.x - 20 || my > mapSize.y - 10) {
            continue;
        }
        const bool crowded = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
            // With a spacing of 120, a label is refused within 240 pixels of a label of the same
            // level, or within 40 pixels of any other level. The first qualifying segment, in
            // contours_ order, wins.
            return std::hypot(l.x - mx, l.y - my) <
                   (l.level == s.level ? kLabelSpacing * 2 : kLabelSpacing / 3);
        });
        if (!crowded) {
            labels.push_back({mx, my, s.level});
        }
    }
    dc.SetFont(wxFont(wxFontInfo(8)));
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255)));
    for (const Label& label : labels) {
        const wxString text = numberText(label.level);
        const wxSize extent = dc.GetTextExtent(text);
        const int x = wxRound(label.x) - extent.x / 2;
        const int y = wxRound(label.y) - extent.y / 2;
        // The box is one pixel wider than the text on each side, so the text stays readable over
        // the lines.
        dc.DrawRectangle(x - 1, y, extent.x + 2, extent.y);
        dc.DrawText(text, x, y);
    }
}

void MapPanel::drawMarkedLine(wxDC& dc, const ViewTransform& view) {
    if (!markedLine_) {
        return;
    }
    dc.SetPen(wxPen(kMarkedLineColour, 3));
    const auto [axis, index] = *markedLine_;
    // A row is drawn as a horizontal line at its centre across the full grid width; a column is
    // drawn as a vertical line across the full grid height.
    if (axis == veldra::SectionAxis::Row) {
        const int y = wxRound(view.toPixelY(grid_.rowCentre(index)));
        dc.DrawLine(wxRound(view.toPixelX(grid_.xllcorner)), y,
                    wxRound(view.toPixelX(grid_.xMax())), y);
    } else {
        const int x = wxRound(view.toPixelX(grid_.columnCentre(index)));
        dc.DrawLine(x, wxRound(view.toPixelY(grid_.yMax())), x,
                    wxRound(view.toPixelY(grid_.yllcorner)));
    }
}

void MapPanel::drawWells(wxDC& dc, const ViewTransform& view) {
    const double largest = veldra::largestRateMagnitude(wells_);
    dc.SetPen(wxPen(*wxBLACK, 1));
    for (const veldra::WellPoint& well : wells_) {
        const double radius =
            veldra::wellSymbolRadius(well.rate, largest, kWellMinRadius, kWellMaxRadius);
        // Negative rates are drawn as pumping wells; zero and positive rates are drawn as
        // injection wells.
        dc.SetBrush(wxBrush(well.rate < 0 ? kPumpingColour : kInjectionColour));
        dc.DrawCircle(wxRound(view.toPixelX(well.x)), wxRound(view.toPixelY(well.y)),
                      wxRound(radius));
    }
}

void MapPanel::drawLegend(wxDC& dc, const wxSize& size) {
    const int left = size.x - kLegendWidth + 12;
    const int barWidth = 22;
    const int top = 30;
    // The bar runs from y 30 down to 60 pixels above the bottom and is never shorter than 20
    // pixels.
    const int bottom = std::max(top + 20, size.y - 60);
    dc.SetFont(wxFont(wxFontInfo(9)));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(valueName_, left, 6);
    if (!hasRange_) {
        dc.DrawText(wxT("no values"), left, top);
    } else {
        // The ramp from the largest value at the top to the smallest at the bottom.
        const auto& table = scale_.table();
        for (int y = top; y < bottom; ++y) {
            // t runs from 1 at the top row to 0 at row bottom-1, and the divisor guards against a
            // one-row bar. For example, with top 30 and bottom 130, y 30 gives t 1, which is
            // clamped to the last step, and y 129 gives step 0.
            const double t = 1.0 - double(y - top) / (bottom - top - 1 > 0 ? bottom - top - 1 : 1);
            // A constant scale fills the whole bar with the middle colour.
            const int index = scale_.constant()
                                  ? veldra::ColourScale::kRampSteps / 2
                                  : std::clamp(int(t * veldra::ColourScale::kRampSteps), 0,
                                               veldra::ColourScale::kRampSteps - 1);
            const veldra::Rgb c = table[index];
            dc.SetPen(wxPen(wxColour(c.r, c.g, c.b)));
            dc.DrawLine(left, y, left + barWidth, y);
        }
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(left, top, barWidth, bottom - top);
        const int textLeft = left + barWidth + 4;
        const int textHeight = dc.GetCharHeight();
        dc.DrawText(numberText(scale_.max()), textLeft, top - textHeight / 2);
        // A constant scale labels only its single value at the top.
        if (!scale_.constant()) {
            dc.DrawText(numberText((scale_.min() + scale_.max()) / 2), textLeft,
                        (top + bottom) / 2 - textHeight / 2);
            dc.DrawText(numberText(scale_.min()), textLeft, bottom - textHeight / 2);
        }
    }
    const veldra::Rgb grey = veldra::ColourScale::kNoDataColour;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(grey.r, grey.g, grey.b)));
    // The swatch shows the colour the raster uses for cells without a value, drawn below the bar
    // whether or not there is a range.
    dc.DrawRectangle(left, bottom + 16, barWidth, 14);
    dc.DrawText(wxT("no data /"), left + barWidth + 4, bottom + 10);
    dc.DrawText(wxT("inactive"), left + barWidth + 4, bottom + 10 + dc.GetCharHeight());
}

wxString MapPanel::readoutAt(int px, int py) const {
    // The pixel's centre is used, so the readout refers to the point under the middle of the
    // pixel.
    const double x = view_.toMapX(px + 0.5);
    const double y = view_.toMapY(py + 0.5);
    wxString text = wxT("x ") + coordinateText(x) + wxT("   y ") + coordinateText(y);
    const auto cell = grid_.cellAt(x, y);
    // Coordinates are always reported. Row, column and value are added only over a grid cell left
    // of the legend, and row and column are shown counted from 1.
    if (!cell || px >= mapSize().x) {
        return text;
    }
    const std::size_t index = grid_.indexOf(cell->row, cell->column);
    text +=
        wxString::Format(wxT("   row %d   column %d   value "), cell->row + 1, cell->column + 1);
    // Inactive is tested first, so an inactive cell reads "inactive" even when it also has no
    // data.
    if (grid_.isInactive(index)) {
        text += wxT("inactive");
    } else if (grid_.isNoData(index)) {
        text += wxT("NODATA");
    } else {
        text += numberText(grid_.values[index]);
    }
    return text;
}

wxString MapPanel::wellTooltipAt(int px, int py) const {
    // wellAtPixel returns an index into wells_, using the same radius bounds the symbols are drawn
    // with.
    const auto well = veldra::wellAtPixel(wells_, view_, px, py, kWellMinRadius, kWellMaxRadius);
    if (!well) {
        return wxString();
    }
    const veldra::WellPoint& w = wells_[*well];
    return wxString::Format(wxT("line %d, layer %d, rate "), w.line, w.layer) + numberText(w.rate);
}

void MapPanel::onPaint(wxPaintEvent& /*event*/) {
    wxAutoBufferedPaintDC dc(this);
    draw(dc, GetClientSize(), view_);
}

void MapPanel::onSize(wxSizeEvent& event) {
    // Once a grid is shown, every resize refits and drops any zoom or pan. A view set before any
    // grid survives resizes.
    if (!fitted_ || raster_) {
        // A new size shows the whole grid again; zooming and panning start from there.
        fit();
    }
    // Skip lets wxWidgets continue its own size handling.
    event.Skip();
}

void MapPanel::onWheel(wxMouseEvent& event) {
    // Each notch scales by 1.25, and the delta is guarded against zero. For example, a rotation of
    // -240 with a delta of 120 gives -2 notches and a factor of 0.64.
    const double notches = double(event.GetWheelRotation()) / std::max(1, event.GetWheelDelta());
    view_.zoomAbout(event.GetX(), event.GetY(), std::pow(1.25, notches));
    Refresh();
}

void MapPanel::onLeftDown(wxMouseEvent& event) {
    dragStart_ = event.GetPosition();
    lastDrag_ = event.GetPosition();
    dragged_ = false;
    // Capturing the mouse makes the left-up arrive even when the button is released outside the
    // panel.
    CaptureMouse();
}

void MapPanel::onLeftUp(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    // dragStart_ ignores a button release without a matching press here. A click is reported only
    // when the pointer never moved past the drag threshold.
    if (dragStart_ && !dragged_ && onMapClick) {
        onMapClick(view_.toMapX(event.GetX() + 0.5), view_.toMapY(event.GetY() + 0.5));
    }
    dragStart_.reset();
}

void MapPanel::onMotion(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (dragStart_ && event.LeftIsDown()) {
        const wxPoint moved = at - *dragStart_;
        // Dragging starts once the pointer has moved more than 3 pixels (horizontal plus vertical)
        // from the press and stays on until release. Each pan moves by the change since the last
        // motion.
        dragged_ = dragged_ || std::abs(moved.x) + std::abs(moved.y) > 3;
        if (dragged_) {
            view_.panByPixels(at.x - lastDrag_.x, at.y - lastDrag_.y);
            lastDrag_ = at;
            Refresh();
        }
    }
    if (onReadout) {
        onReadout(readoutAt(at.x, at.y));
    }
    const wxString tip = wellTooltipAt(at.x, at.y);
    // The tooltip is changed only when its text differs, so it is not reset on every pointer move.
    if (tip != GetToolTipText()) {
        if (tip.empty()) {
            UnsetToolTip();
        } else {
            SetToolTip(tip);
        }
    }
}
