/*
 * Renders each view headless into a picture of a fixed size and checks chosen pixels against
 * colours the views expose: the map panel's cells, NODATA and inactive cells, legend, contours,
 * wells and scaling; the section panel's layer fills; and the head map window's period, drawdown
 * and interval controls. Pixel positions come from the map panel's own view transform through px
 * and py, which are valid only after fit() has been called. Each test that makes a top-level
 * window destroys it and then processes pending events, so the window is really gone before the
 * next test starts. The last test covers saving a picture as PNG.
 */
#include "views/head_map_window.h"
#include "views/map_panel.h"
#include "views/png_export.h"
#include "views/section_panel.h"

#include "maps/contour_lines.h"
#include "support/gui/gui_test_support.h"
#include "support/map_grid_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cmath>

// Each view is rendered headless into a picture of a fixed size; chosen pixels are checked.

namespace {

using veldra::MapGrid;

// Floors fractional coordinates, so a centre computed as 12.7 reads pixel 12; there is no bounds
// check, so callers pass points inside the image.
wxColour pixelAt(const wxImage& image, double x, double y) {
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

wxColour colourOf(veldra::Rgb rgb) {
    return wxColour(rgb.r, rgb.g, rgb.b);
}

// Contour line pixels are told apart from the ramp's fill by all three channels lying below 90.
bool isDark(const wxColour& colour) {
    return colour.Red() < 90 && colour.Green() < 90 && colour.Blue() < 90;
}

// A 4 x 5 grid of 10 m cells at (1000, 2000); cell values rise to the east.
MapGrid smallGrid() {
    // Values go in row by row from the north, so row 0, column 0 holds 0 and row 3, column 4 holds
    // 4 + 0.3 = 4.3.
    MapGrid grid = mapGridOf(4, 5, 1000, 2000, 10);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            grid.values.push_back(column + row * 0.1);
        }
    }
    // With indexOf(1, 1), the first test finds this cell grey at column 1, row 1.
    grid.values[grid.indexOf(1, 1)] = -9999;
    return grid;
}

// A map panel in a frame of its own, sized so that the picture is `size`.
class MapPanelRender : public ::testing::Test {
protected:
    // The panel is given the picture's size before fit(), so that px and py address pixels of a
    // picture rendered at kSize.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("map test"));
        panel = new MapPanel(frame);
        panel->SetSize(kSize);
    }
    void TearDown() override {
        frame->Destroy();
        veldra::test::processPendingEvents();
    }

    // fit() comes first so that px and py use the view this picture was drawn with.
    wxImage render() {
        panel->fit();
        return panel->renderImage(kSize);
    }
    double px(double x) const { return panel->view().toPixelX(x); }
    double py(double y) const { return panel->view().toPixelY(y); }

    // The legend takes the rightmost kLegendWidth pixels of this size; the map fills the rest.
    const wxSize kSize{520, 360};
    wxFrame* frame = nullptr;
    MapPanel* panel = nullptr;
};

TEST_F(MapPanelRender, NoDataIsGreyAndTheHighestCellHasTheRampsTopColour) {
    MapGrid grid = smallGrid();
    panel->setGrid(grid, wxT("value"));
    const wxImage image = render();
    ASSERT_EQ(image.GetSize(), kSize);
    EXPECT_EQ(pixelAt(image, px(grid.columnCentre(1)), py(grid.rowCentre(1))),
              colourOf(veldra::ColourScale::kNoDataColour));
    // The highest value, 4.3, is in the last row, last column; the lowest, 0, top left.
    EXPECT_EQ(pixelAt(image, px(grid.columnCentre(4)), py(grid.rowCentre(3))),
              colourOf(veldra::viridis(1.0)));
    EXPECT_EQ(pixelAt(image, px(grid.columnCentre(0)), py(grid.rowCentre(0))),
              colourOf(veldra::viridis(0.0)));
    // Outside the grid the map is white, and the legend shows the ramp's top at its top.
    EXPECT_EQ(pixelAt(image, 2, 2), *wxWHITE);
    // A point 20 pixels into the legend and 31 pixels down lies on its top colour.
    EXPECT_EQ(pixelAt(image, kSize.x - MapPanel::kLegendWidth + 20, 31),
              colourOf(veldra::viridis(1.0)));
}

TEST_F(MapPanelRender, InactiveCellsAreGreyAndTheReadoutNamesThem) {
    MapGrid grid = smallGrid();
    MapGrid boundary = smallGrid();
    // Every cell is active (1) except row 2, column 3, which markInactiveCells then marks in the
    // value grid.
    boundary.values.assign(boundary.cellCount(), 1);
    boundary.values[boundary.indexOf(2, 3)] = 0;
    ASSERT_TRUE(veldra::markInactiveCells(grid, boundary));
    panel->setGrid(grid, wxT("value"));
    const wxImage image = render();
    const double x = px(grid.columnCentre(3));
    const double y = py(grid.rowCentre(2));
    EXPECT_EQ(pixelAt(image, x, y), colourOf(veldra::ColourScale::kNoDataColour));
    // The readout counts rows and columns from 1, so zero-based row 2, column 3 is named row 3,
    // column 4.
    const wxString inactive = panel->readoutAt(int(x), int(y));
    // The column centre is at 1000 + 3.5 * 10 = 1035, but the pixel was truncated, so only the
    // prefix of the map x is checked.
    EXPECT_TRUE(inactive.StartsWith(wxT("x 103"))) << inactive;
    EXPECT_TRUE(inactive.EndsWith(wxT("row 3   column 4   value inactive"))) << inactive;
    const wxString value = panel->readoutAt(int(px(grid.columnCentre(2))), int(y));
    // The neighbouring cell, column 2, holds 2 + 2 * 0.1 = 2.2.
    EXPECT_TRUE(value.EndsWith(wxT("row 3   column 3   value 2.2"))) << value;
}

TEST_F(MapPanelRender, AContourCrossesWhereThePlanePredicts) {
    // v = x - 1000 over 40 x 40 cells of 1 m: the line of level 12.5 is x = 1012.5.
    MapGrid grid;
    // yllcorner is left at its default; only the x extent matters for a line of constant x.
    grid.nrows = grid.ncols = 40;
    grid.xllcorner = 1000;
    grid.cellsize = 1;
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 40; ++column) {
            // Column centres run from 1000.5 to 1039.5, so values run from 0.5 to 39.5 and level
            // 12.5 falls between columns 11 and 12.
            grid.values.push_back(grid.columnCentre(column) - 1000);
        }
    }
    panel->setGrid(grid, wxT("head"));
    panel->fit();
    panel->setContours(veldra::traceContours(grid, {12.5}));
    const wxImage image = panel->renderImage(kSize);
    const double lineX = px(1012.5);
    // Rows between the labels: the first sits on the line's northern end, the next one
    // further south than these.
    for (const double mapY : {grid.yMax() - 5.0, grid.yMax() - 12.0, grid.yMax() - 20.0}) {
        // The line must be dark within one pixel of x = 1012.5 to allow for flooring and line
        // width, and light 6 pixels either side, so a broad smear fails.
        const double y = py(mapY);
        const bool onLine = isDark(pixelAt(image, lineX, y)) ||
                            isDark(pixelAt(image, lineX - 1, y)) ||
                            isDark(pixelAt(image, lineX + 1, y));
        EXPECT_TRUE(onLine) << "at pixel row " << y;
        EXPECT_FALSE(isDark(pixelAt(image, lineX - 6, y)));
        EXPECT_FALSE(isDark(pixelAt(image, lineX + 6, y)));
    }
}

TEST_F(MapPanelRender, WellsAreDrawnBySizeAndNamedInTheirTooltip) {
    MapGrid grid = smallGrid();
    panel->setGrid(grid, wxT("top"));
    panel->fit();
    // Judging by the tooltips, each well is given as x, y, layer, rate and line number.
    panel->setWells({{1005, 2035, 1, -100, 3}, {1045, 2005, 2, 1, 7}});
    const wxImage image = panel->renderImage(kSize);
    const double x = px(1005);
    const double y = py(2035);
    EXPECT_EQ(panel->wellTooltipAt(int(x), int(y)), wxT("line 3, layer 1, rate -100"));
    EXPECT_EQ(panel->wellTooltipAt(int(px(1045)), int(py(2005))), wxT("line 7, layer 2, rate 1"));
    // A point halfway between the two wells has no tooltip.
    EXPECT_EQ(panel->wellTooltipAt(int(px(1025)), int(py(2020))), wxT(""));
    // The pumping well (largest rate) is a red disc of the largest radius.
    const wxColour centre = pixelAt(image, x, y);
    EXPECT_GT(centre.Red(), 180);
    EXPECT_LT(centre.Green(), 80);
    // Three pixels inside the largest radius the pixel still has the centre's colour, so the disc
    // is nearly kWellMaxRadius wide.
    EXPECT_EQ(pixelAt(image, x + MapPanel::kWellMaxRadius - 3, y), centre);
}

TEST_F(MapPanelRender, ALargerPictureShowsTheSameExtent) {
    MapGrid grid = smallGrid();
    panel->setGrid(grid, wxT("value"));
    panel->fit();
    const wxSize large(2 * kSize.x, 2 * kSize.y);
    const wxImage image = panel->renderImage(large);
    ASSERT_EQ(image.GetSize(), large);
    // The grid's centre stays in the centre of the map part of the picture.
    const double scale =
        double(large.x - MapPanel::kLegendWidth) / (kSize.x - MapPanel::kLegendWidth);
    // The map part starts at pixel 0 with the legend on the right, so x scales from the left edge;
    // y scales about the middle of the picture.
    const double cx = px(grid.columnCentre(4)) * scale;
    const double cy = large.y / 2.0 + (py(grid.rowCentre(3)) - kSize.y / 2.0) * scale;
    EXPECT_EQ(pixelAt(image, cx, cy), colourOf(veldra::viridis(1.0)));
}

TEST(SectionPanelRender, FillsLayersInTheirColourAndInvertedCellsInRed) {
    MapGrid top = smallGrid();
    top.values.assign(top.cellCount(), 50);
    MapGrid bottom1 = top;
    bottom1.values.assign(top.cellCount(), 30);
    // Here the first bottom lies 5 above the top, so in this cell the first layer is inverted.
    bottom1.values[bottom1.indexOf(2, 3)] = 55; // above the top
    MapGrid bottom2 = top;
    bottom2.values.assign(top.cellCount(), 0);
    // Section along row 2, the row that holds the raised bottom, across all five columns.
    const auto result = veldra::buildCrossSection({top, bottom1, bottom2}, {"t", "b1", "b2"},
                                                  veldra::SectionAxis::Row, 2, {});
    ASSERT_TRUE(result.section);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("section test"));
    auto* panel = new SectionPanel(frame);
    panel->setSection(*result.section);
    const wxSize size(600, 400);
    const wxImage image = panel->renderImage(size);
    const wxRect plot = SectionPanel::plotArea(size);
    // Elevations 0 .. 55 padded by 5 % each way; five cells across the plot.
    const auto yOf = [&](double z) { return plot.y + (57.75 - z) / 60.5 * plot.height; };
    const auto xOf = [&](int cell) { return plot.x + (cell + 0.5) / 5.0 * plot.width; };
    EXPECT_EQ(pixelAt(image, xOf(1), yOf(40)), SectionPanel::layerColour(1));
    EXPECT_EQ(pixelAt(image, xOf(1), yOf(15)), SectionPanel::layerColour(2));
    // At elevation 52, between the top at 50 and the raised bottom at 55, the inverted cell is
    // red.
    EXPECT_EQ(pixelAt(image, xOf(3), yOf(52)), SectionPanel::kInvertedColour);
    // Below the raised bottom the second layer still fills down to 0.
    EXPECT_EQ(pixelAt(image, xOf(3), yOf(15)), SectionPanel::layerColour(2));
    frame->Destroy();
    veldra::test::processPendingEvents();
}

TEST(HeadMapWindowTest, ShowsThePeriodWithContoursAndTheDrawdownBetweenPeriods) {
    TempDir dir;
    const auto grid = [](double offset) {
        std::string text = "ncols 4\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\n"
                           "NODATA_value -9999\n";
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // std::to_string writes a double with six decimals, e.g. "107.500000", which reads
                // back as 107.5.
                text +=
                    row == 0 && column == 0 ? "-9999 " : std::to_string(column * 10 + offset) + " ";
            }
            text += "\n";
        }
        return text;
    };
    dir.write("mfP0L0.asc", grid(100));
    dir.write("mfP1L0.asc", grid(97.5));
    dir.write("notes.asc", grid(0));
    // notes.asc is skipped, so only the two period files named like head grids are found.
    auto grids = veldra::findHeadGrids(dir.path().string());
    ASSERT_EQ(grids.size(), 2u);
    auto* window = new HeadMapWindow(nullptr, grids, {1, 2}, {1});
    EXPECT_EQ(window->periodChoice()->GetString(1), wxT("period 2"));
    EXPECT_EQ(window->periodChoice()->GetSelection(), 1);
    EXPECT_EQ(window->layerChoice()->GetString(0), wxT("layer 1"));
    // The second period is selected first: row 0, column 1 holds 10 + 97.5 = 107.5.
    EXPECT_EQ(window->map()->grid().values[1], 107.5);
    EXPECT_EQ(window->contourInterval(), 5);
    EXPECT_EQ(window->intervalText()->GetValue(), wxT("5"));

    window->drawdownBox()->SetValue(true);
    window->showSelection();
    const MapGrid& drawdown = window->map()->grid();
    // Drawdown is the first period minus the selected one: 110 - 107.5 = 2.5; the NODATA cell
    // stays NODATA.
    EXPECT_EQ(drawdown.values[1], 2.5);
    EXPECT_TRUE(drawdown.isNoData(0));

    // ChangeValue emits no text event in wxWidgets, so the new interval is applied by calling
    // applyInterval directly.
    window->intervalText()->ChangeValue(wxT("0.5"));
    window->applyInterval();
    EXPECT_EQ(window->contourInterval(), 0.5);
    window->Destroy();
    veldra::test::processPendingEvents();
}

TEST(SavePicture, WritesAPngThatReadsBackAndNamesThePathOnFailure) {
    TempDir dir;
    wxImage image(30, 20);
    image.SetRGB(wxRect(0, 0, 30, 20), 10, 200, 30);
    const std::string path = (dir.path() / "map.png").string();
    // savePngFile gives nothing on success and a message on failure.
    EXPECT_FALSE(savePngFile(image, path));
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(back.GetSize(), wxSize(30, 20));
    EXPECT_EQ(back.GetGreen(5, 5), 200);
    // The parent directories do not exist, so the save has to fail and the message must contain
    // this path.
    const std::string missing = (dir.path() / "no" / "such" / "map.png").string();
    const auto error = savePngFile(image, missing);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(missing), std::string::npos) << *error;
}

} // namespace
