/*
 * Draws a cross-section on any wxDC, so the same drawing serves both the screen and a saved
 * picture. setSection stores the section and asks for a repaint. onPaint draws into a buffered DC
 * at the client size, while renderImage draws into a memory bitmap of a given size. draw maps
 * distance along the section and elevation to pixels inside plotArea. It then paints layer cells,
 * surface lines, wells, axes and a key in that order, so each later item lies over the earlier
 * ones.
 */
#include "views/section_panel.h"

#include "model/number_format.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <array>
#include <cmath>

const wxColour SectionPanel::kInvertedColour(230, 20, 20);

namespace {

// Light, distinct colours (ColorBrewer "Pastel1"), none of them red.
const std::array<wxColour, 6> kLayerColours{wxColour(179, 205, 227), wxColour(204, 235, 197),
                                            wxColour(254, 217, 166), wxColour(222, 203, 228),
                                            wxColour(255, 255, 204), wxColour(229, 216, 189)};

wxString numberText(double value) {
    return wxString::FromUTF8(veldra::formatG(value));
}

} // namespace

SectionPanel::SectionPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(640, 360), wxFULL_REPAINT_ON_RESIZE) {
    // The buffered paint DC needs the paint background style; draw clears to white itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SectionPanel::onPaint, this);
}

wxColour SectionPanel::layerColour(int layer) {
    // Layer 1 takes the first colour and layer 7 wraps back to it; a layer below 1 is clamped to
    // it.
    return kLayerColours[static_cast<std::size_t>(std::max(layer - 1, 0)) % kLayerColours.size()];
}

wxRect SectionPanel::plotArea(const wxSize& size) {
    // For the default 640 x 360 panel this gives a plot at (70, 30) of 550 x 290; the 10-pixel
    // minimum keeps tiny sizes from giving a negative width or height.
    return wxRect(70, 30, std::max(10, size.x - 90), std::max(10, size.y - 70));
}

void SectionPanel::setSection(veldra::CrossSection section) {
    section_ = std::move(section);
    Refresh();
}

wxImage SectionPanel::renderImage(const wxSize& size) {
    wxBitmap bitmap(size, 24);
    {
        // The DC lives only in this block, so the bitmap is released from it before being
        // converted.
        wxMemoryDC dc(bitmap);
        draw(dc, size);
    }
    return bitmap.ConvertToImage();
}

void SectionPanel::onPaint(wxPaintEvent& /*event*/) {
    wxAutoBufferedPaintDC dc(this);
    draw(dc, GetClientSize());
}

void SectionPanel::draw(wxDC& dc, const wxSize& size) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFont(wxFontInfo(9)));
    dc.SetTextForeground(*wxBLACK);
    if (!section_) {
        return;
    }
    const veldra::CrossSection& s = *section_;
    const auto range = s.elevationRange();
    const bool row = s.axis == veldra::SectionAxis::Row;
    dc.DrawText(
        wxString::Format(row ? wxT("Row %d, west to east") : wxT("Column %d, north to south"),
                         s.index + 1),
        70, 6);
    if (!range || s.cells.empty()) {
        dc.DrawText(wxT("The surfaces have no values along this line."), 70, 40);
        return;
    }
    const wxRect plot = plotArea(size);
    const double zMin = range->first;
    // A flat section, where all elevations are equal, gets a range of 1, so the scale below never
    // divides by zero.
    const double zMax = range->second > range->first ? range->second : range->first + 1.0;
    // Five percent of padding on each side: for 100 to 200 the scale runs from 95 to 205. With a
    // plot height of 290, py(205) is the plot's top and py(95) its bottom.
    const double pad = (zMax - zMin) * 0.05;
    const double zLow = zMin - pad;
    const double zHigh = zMax + pad;
    const auto px = [&](double distance) {
        // Distance 0 maps to the plot's left edge and s.length() to its right edge.
        return plot.x + wxRound(distance / s.length() * plot.width);
    };
    const auto py = [&](double z) {
        return plot.y + wxRound((zHigh - z) / (zHigh - zLow) * plot.height);
    };

    // Layer cells: flat, as MODFLOW sees them. Cells whose bottom lies at or above their top
    // come last, so the layer below (whose top is that bottom) cannot hide them.
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Two passes: ordinary cells first and inverted cells last, so no ordinary cell drawn later
    // covers them.
    for (const bool inverted : {false, true}) {
        for (int layer = 1; layer <= s.layerCount(); ++layer) {
            for (std::size_t cell = 0; cell < s.cells.size(); ++cell) {
                if (!s.hasValues(layer, cell) || s.inverted(layer, cell) != inverted) {
                    continue;
                }
                const int x0 = px(s.cellStart(cell));
                // At least one pixel wide, so narrow cells on a long section stay visible.
                const int width = std::max(1, px(s.cellStart(cell) + s.cellsize) - x0);
                const int yTop = py(s.top(layer, cell));
                const int yBottom = py(s.bottom(layer, cell));
                if (inverted) {
                    // A band of a few pixels at least, so a cell of no thickness is seen.
                    dc.SetBrush(wxBrush(kInvertedColour));
                    // The band starts 2 pixels above the upper edge and is 5 pixels taller than
                    // the gap, so a cell with equal top and bottom still shows as a 5-pixel band.
                    dc.DrawRectangle(x0, std::min(yTop, yBottom) - 2, width,
                                     std::abs(yBottom - yTop) + 5);
                } else {
                    dc.SetBrush(wxBrush(layerColour(layer)));
                    // py grows downward, so yBottom exceeds yTop for a normal cell.
                    dc.DrawRectangle(x0, yTop, width, std::max(1, yBottom - yTop));
                }
            }
        }
    }
    // Surfaces as lines through the cell centres.
    for (std::size_t k = 0; k < s.elevations.size(); ++k) {
        // The first elevation array is drawn thicker and brown as the model top.
        dc.SetPen(wxPen(k == 0 ? wxColour(90, 60, 20) : wxColour(60, 60, 60), k == 0 ? 2 : 1));
        for (std::size_t cell = 0; cell + 1 < s.cells.size(); ++cell) {
            const double z0 = s.elevations[k][cell];
            const double z1 = s.elevations[k][cell + 1];
            // A missing value at either end leaves a gap instead of a line to a point that has no
            // value.
            if (std::isnan(z0) || std::isnan(z1)) {
                continue;
            }
            dc.DrawLine(px(s.cellStart(cell) + s.cellsize / 2), py(z0),
                        px(s.cellStart(cell + 1) + s.cellsize / 2), py(z1));
        }
    }
    // Wells: from the top down to the bottom of their layer, with a head at the top.
    dc.SetPen(wxPen(wxColour(20, 40, 140), 3));
    for (const veldra::SectionWell& well : s.wells) {
        // Truncation picks the cell that holds the well: distance 250 with cellsize 100 gives cell
        // 2.
        const std::size_t cell = static_cast<std::size_t>(well.distance / s.cellsize);
        if (cell >= s.cells.size() || well.well.layer < 1 || well.well.layer > s.layerCount()) {
            continue;
        }
        // The mark starts at the model top, not at the top of the well's layer, and goes down to
        // its layer's bottom.
        const double top = s.elevations[0][cell];
        const double bottom = s.bottom(well.well.layer, cell);
        if (std::isnan(top) || std::isnan(bottom)) {
            continue;
        }
        const int x = px(well.distance);
        // The line rises 8 pixels above the top to form the head, with the layer label above it.
        dc.DrawLine(x, py(top) - 8, x, py(bottom));
        dc.DrawText(wxString::Format(wxT("L%d"), well.well.layer), x + 3, py(top) - 22);
    }
    // Frame and axes.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(plot);
    const int textHeight = dc.GetCharHeight();
    // Ticks sit at the unpadded minimum, middle and maximum, so the labels show the data range and
    // not the padded scale.
    for (const double z : {zMin, (zMin + zMax) / 2, zMax}) {
        const wxString text = numberText(z);
        dc.DrawText(text, plot.x - dc.GetTextExtent(text).x - 6, py(z) - textHeight / 2);
        dc.DrawLine(plot.x - 4, py(z), plot.x, py(z));
    }
    dc.DrawText(wxT("0"), plot.x, plot.GetBottom() + 4);
    const wxString end = numberText(s.length());
    dc.DrawText(end, plot.GetRight() - dc.GetTextExtent(end).x, plot.GetBottom() + 4);
    dc.DrawText(wxT("distance along the section"), plot.x + plot.width / 2 - 70,
                plot.GetBottom() + 4);
    // Key: layers and the red of unusable cells.
    int keyX = plot.x;
    // The key sits one text line below the distance labels.
    const int keyY = plot.GetBottom() + 8 + textHeight;
    for (int layer = 1; layer <= s.layerCount(); ++layer) {
        dc.SetBrush(wxBrush(layerColour(layer)));
        dc.DrawRectangle(keyX, keyY + 2, 14, 10);
        dc.DrawText(wxString::Format(wxT("layer %d"), layer), keyX + 18, keyY);
        // Each entry takes 80 pixels; the red entry follows the last layer.
        keyX += 80;
    }
    dc.SetBrush(wxBrush(kInvertedColour));
    dc.DrawRectangle(keyX, keyY + 2, 14, 10);
    dc.DrawText(wxT("bottom at or above top"), keyX + 18, keyY);
}
