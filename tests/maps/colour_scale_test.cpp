/*
 * Tests for the map drawing pieces: the viridis ramp, ColourScale mapping values to ramp steps,
 * valueRange and markInactiveCells on a MapGrid, RasterImage rendering through a ViewTransform
 * into a packed RGB buffer, and ViewTransform fitting, zooming and panning. gridOf builds grids
 * with cellsize 10 and NODATA -9999, and pixel reads one pixel from the buffer that render
 * returns. In these tests markInactiveCells runs before valueRange and RasterImage, so inactive
 * cells are left out of the range and drawn in kNoDataColour.
 */
#include "maps/colour_scale.h"
#include "maps/map_grid.h"
#include "maps/raster_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using veldra::ColourScale;
using veldra::MapGrid;
using veldra::RasterImage;
using veldra::Rgb;
using veldra::ViewTransform;

constexpr Rgb kWhite{255, 255, 255};
const Rgb kRampBottom = veldra::viridis(0.0);
const Rgb kRampTop = veldra::viridis(1.0);

// values is moved in unchanged; its size is not checked against rows x columns here.
MapGrid gridOf(int rows, int columns, std::vector<double> values) {
    MapGrid grid;
    grid.nrows = rows;
    grid.ncols = columns;
    grid.cellsize = 10;
    grid.nodata = -9999;
    grid.values = std::move(values);
    return grid;
}

// Three bytes per pixel, rows of width pixels: for width 3, pixel (2, 1) starts at byte (1 * 3 +
// 2) * 3 = 15. The offset is computed in size_t.
Rgb pixel(const std::vector<std::uint8_t>& rgb, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST(Viridis, RunsFromDarkPurpleToYellowAndClampsOutside) {
    EXPECT_EQ(veldra::viridis(0.0), (Rgb{0x44, 0x01, 0x54}));
    EXPECT_EQ(veldra::viridis(1.0), (Rgb{0xfd, 0xe7, 0x25}));
    EXPECT_EQ(veldra::viridis(-3.0), veldra::viridis(0.0));
    EXPECT_EQ(veldra::viridis(7.0), veldra::viridis(1.0));
    EXPECT_EQ(veldra::viridis(std::nan("")), veldra::viridis(0.0));
    // Perceptually ordered: the ramp brightens monotonically (green channel rises).
    int lastGreen = -1;
    for (int i = 0; i <= 100; ++i) {
        const int green = veldra::viridis(i / 100.0).g;
        EXPECT_GE(green, lastGreen) << "at " << i;
        lastGreen = green;
    }
}

// Values outside 10 to 20 clamp to the ends of the ramp, and NaN takes kNoDataColour instead of a
// ramp colour.
TEST(ColourScale, MapsTheEndsOfTheRangeToTheEndsOfTheRamp) {
    const ColourScale scale(10.0, 20.0);
    EXPECT_EQ(scale.colourOf(10.0), kRampBottom);
    EXPECT_EQ(scale.colourOf(20.0), kRampTop);
    EXPECT_EQ(scale.colourOf(-1e9), kRampBottom);
    EXPECT_EQ(scale.colourOf(1e9), kRampTop);
    EXPECT_LT(scale.indexOf(14.9), scale.indexOf(15.1));
    EXPECT_EQ(scale.colourOf(std::nan("")), ColourScale::kNoDataColour);
}

// When min equals max, any value maps to the middle step, kRampSteps / 2, and every index maps
// back to the single value 5.
TEST(ColourScale, ConstantRangeGivesTheMiddleOfTheRamp) {
    const ColourScale scale(5.0, 5.0);
    EXPECT_TRUE(scale.constant());
    EXPECT_EQ(scale.indexOf(5.0), ColourScale::kRampSteps / 2);
    EXPECT_EQ(scale.valueOfIndex(0), 5.0);
}

// Boundary 0 marks the fifth cell inactive, so 100 drops out of the range along with -9999 and
// infinity, leaving 3 to 8. A grid holding only NODATA gives no range, and a 5 x 1 boundary
// against a 1 x 5 grid is refused.
TEST(ValueRange, IgnoresNoDataNonFiniteAndInactiveCells) {
    MapGrid grid = gridOf(1, 5, {-9999, 3, INFINITY, 8, 100});
    MapGrid boundary = gridOf(1, 5, {1, 1, 1, 1, 0});
    ASSERT_TRUE(veldra::markInactiveCells(grid, boundary));
    const auto range = veldra::valueRange(grid);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->min, 3);
    EXPECT_EQ(range->max, 8);
    EXPECT_FALSE(veldra::valueRange(gridOf(1, 1, {-9999})));
    EXPECT_FALSE(veldra::markInactiveCells(grid, gridOf(5, 1, {1, 1, 1, 1, 1})));
}

// One pixel per cell, the view fitted exactly to a 2 x 3 grid.
TEST(RasterImage, DrawsNoDataAndInactiveGreyAndTheExtremesAtTheEndsOfTheRamp) {
    MapGrid grid = gridOf(2, 3, {1, -9999, 3, 4, 5, 9});
    MapGrid boundary = gridOf(2, 3, {1, 1, 1, 0, 1, 1});
    ASSERT_TRUE(veldra::markInactiveCells(grid, boundary));
    const auto range = veldra::valueRange(grid);
    ASSERT_TRUE(range);
    RasterImage image(grid, ColourScale(range->min, range->max));
    const ViewTransform view(0.0, 20.0, 10.0);
    const auto rgb = image.render(view, 3, 2, kWhite);
    EXPECT_EQ(pixel(rgb, 3, 0, 0), kRampBottom);                // 1, the lowest
    EXPECT_EQ(pixel(rgb, 3, 1, 0), ColourScale::kNoDataColour); // NODATA
    // The inactive cell is values index 3, which is row 1, column 0, and it shows at pixel (0, 1),
    // so grid row 0 is drawn as the top pixel row.
    EXPECT_EQ(pixel(rgb, 3, 0, 1), ColourScale::kNoDataColour); // inactive
    EXPECT_EQ(pixel(rgb, 3, 2, 1), kRampTop);                   // 9, the highest
}

TEST(RasterImage, SingleCellAndConstantGridFillTheirExtentWithOneColour) {
    // A single cell and a constant 7.5 grid both have min equal to max, so every cell takes step
    // kRampSteps / 2. Its colour is viridis of that step divided by kRampSteps - 1.
    for (const MapGrid& grid : {gridOf(1, 1, {42}), gridOf(3, 3, std::vector<double>(9, 7.5))}) {
        const auto range = veldra::valueRange(grid);
        ASSERT_TRUE(range);
        RasterImage image(grid, ColourScale(range->min, range->max));
        const double extent = grid.ncols * grid.cellsize;
        // 20 x 20 pixels, the grid in the middle 10 x 10.
        const ViewTransform view = ViewTransform::fit(0, 0, extent, extent, 20, 20, 5);
        const auto rgb = image.render(view, 20, 20, kWhite);
        EXPECT_EQ(pixel(rgb, 20, 10, 10), veldra::viridis(ColourScale::kRampSteps / 2 /
                                                          double(ColourScale::kRampSteps - 1)));
        EXPECT_EQ(pixel(rgb, 20, 6, 6), pixel(rgb, 20, 13, 13));
        EXPECT_EQ(pixel(rgb, 20, 2, 2), kWhite); // outside the grid
    }
}

TEST(RasterImage, ZoomedOutDrawsFromAReducedLevelBuiltOnceAndKept) {
    // 64 x 64 cells, west half 0, east half 1; NODATA in the north-west quarter.
    MapGrid grid = gridOf(64, 64, std::vector<double>(64 * 64, 0.0));
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 64; ++column) {
            grid.values[grid.indexOf(row, column)] =
                row < 32 && column < 32 ? -9999 : (column < 32 ? 0.0 : 1.0);
        }
    }
    RasterImage image(grid, ColourScale(0.0, 1.0));
    // One cell per pixel gives level 0, four give level 2, and any larger ratio stops at level 6
    // for this 64-cell grid.
    EXPECT_EQ(image.levelFor(1.0), 0);
    EXPECT_EQ(image.levelFor(4.0), 2);
    EXPECT_EQ(image.levelFor(1e9), 6);
    // Drawing at level 2 leaves three built levels, and the second render of the same view builds
    // none. The NODATA quarter still shows in kNoDataColour after reduction.
    const ViewTransform quarter(0.0, 640.0, 40.0); // 4 cells per pixel: level 2
    const auto rgb = image.render(quarter, 16, 16, kWhite);
    EXPECT_EQ(image.builtLevels(), 3u);
    EXPECT_EQ(pixel(rgb, 16, 2, 2), ColourScale::kNoDataColour);
    EXPECT_EQ(pixel(rgb, 16, 2, 12), kRampBottom);
    EXPECT_EQ(pixel(rgb, 16, 12, 2), kRampTop);
    image.render(quarter, 16, 16, kWhite);
    EXPECT_EQ(image.builtLevels(), 3u);
}

TEST(ViewTransform, FitZoomAndPanKeepTheMapUnderThePointer) {
    // Fitting 1000 x 500 units into 200 x 200 pixels with no margin takes the larger ratio, 1000 /
    // 200 = 5 units per pixel. Zooming by 2 about pixel (30, 40) halves this to 2.5 and keeps map
    // x 5 * 30 = 150 under pixel 30. After a 10-pixel pan, that point lies at pixel 40.
    auto view = ViewTransform::fit(0, 0, 1000, 500, 200, 200, 0);
    EXPECT_DOUBLE_EQ(view.unitsPerPixel(), 5.0);
    EXPECT_DOUBLE_EQ(view.toPixelX(500), 100);
    EXPECT_DOUBLE_EQ(view.toPixelY(250), 100);
    view.zoomAbout(30, 40, 2.0);
    EXPECT_DOUBLE_EQ(view.unitsPerPixel(), 2.5);
    EXPECT_NEAR(view.toMapX(30), 5 * 30.0, 1e-9);
    view.panByPixels(10, -20);
    EXPECT_NEAR(view.toPixelX(150), 40, 1e-9);
}

} // namespace
