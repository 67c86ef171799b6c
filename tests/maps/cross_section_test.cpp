/*
 * Checks buildCrossSection on three small surfaces. A section along row 1 or column 2 lists the
 * crossed cells in order, with each cell's distance along the section. Each layer's top and bottom
 * come from consecutive surfaces, and NODATA and inverted cells are marked. Only wells inside
 * crossed cells are placed. Too few surfaces, indices outside the grid and a surface with a
 * different geometry are refused. Every test builds its input from threeSurfaces and kNames, so
 * the expected numbers can be read straight from that table.
 */
#include "maps/cross_section.h"
#include "support/map_grid_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using veldra::CrossSection;
using veldra::MapGrid;
using veldra::SectionAxis;
using veldra::WellPoint;

// 3 rows x 4 columns of 10 m, lower-left corner (100, 200).
MapGrid surface(std::vector<double> values) {
    // Values go row by row, and row 0 is the northern row. The column test expects row 0 first,
    // and the well comments put row 1 at y 210..220, so row 0 spans y 220..230 and row 2 spans y
    // 200..210.
    return mapGridOf(3, 4, 100, 200, 10, std::move(values));
}

// One name per surface, in the same order as threeSurfaces. The geometry test expects the error to
// name the surface that does not match.
const std::vector<std::string> kNames{"top.asc", "bottom1.asc", "bottom2.asc"};

std::vector<MapGrid> threeSurfaces() {
    // The top comes first, then one bottom per layer, so three surfaces give two layers. In row 1,
    // bottom1 has 53 under a top of 52 in column 1 and NODATA in column 3. In column 2, bottom2
    // has 43, equal to bottom1's 43, which is the top of layer 2.
    return {surface({50, 50, 50, 50, /**/ 51, 52, 53, 54, /**/ 60, 60, 60, 60}),
            surface({40, 40, 40, 40, /**/ 41, 53, 43, -9999, /**/ 50, 50, 50, 50}),
            surface({30, 30, 30, 30, /**/ 31, 32, 43, 34, /**/ 40, 40, 40, 40})};
}

TEST(CrossSection, AlongARowCrossesItsCellsWestToEastWithTheirElevations) {
    // Row 1 is asked for with no wells. The result holds either a section or an error text, which
    // the assertion prints on failure.
    const auto result = veldra::buildCrossSection(threeSurfaces(), kNames, SectionAxis::Row, 1, {});
    ASSERT_TRUE(result.section) << result.error;
    const CrossSection& section = *result.section;
    ASSERT_EQ(section.cells.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(section.cells[k].row, 1);
        EXPECT_EQ(section.cells[k].column, k);
        // Cells start 10 m apart, one cell size each, so column k begins 10·k along the section.
        EXPECT_EQ(section.cellStart(k), 10.0 * k);
    }
    EXPECT_EQ(section.layerCount(), 2);
    // Layers count from 1. top(1, 0) is the top surface at column 0 (51), and bottom(2, 0) is the
    // third surface there (31).
    EXPECT_EQ(section.top(1, 0), 51);
    EXPECT_EQ(section.bottom(2, 0), 31);
    // The NODATA bottom of layer 1 at column 3 reads as NaN. The cell then has no values and is
    // not counted as inverted.
    EXPECT_TRUE(std::isnan(section.bottom(1, 3))); // NODATA
    EXPECT_FALSE(section.hasValues(1, 3));
    EXPECT_FALSE(section.inverted(1, 3));
    // The range skips NODATA. It runs from 31 (bottom2, column 0) to 54 (top surface, column 3).
    const auto range = section.elevationRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 31);
    EXPECT_EQ(range->second, 54);
}

TEST(CrossSection, FlagsCellsWhoseBottomIsAtOrAboveTheirTop) {
    const auto result = veldra::buildCrossSection(threeSurfaces(), kNames, SectionAxis::Row, 1, {});
    ASSERT_TRUE(result.section);
    const CrossSection& section = *result.section;
    // inverted compares a layer's bottom with its top in the same cell. Equal values count as
    // inverted too, as the layer 2, column 2 case shows.
    EXPECT_FALSE(section.inverted(1, 0));
    EXPECT_TRUE(section.inverted(1, 1)); // bottom 53 above top 52
    EXPECT_FALSE(section.inverted(1, 2));
    EXPECT_TRUE(section.inverted(2, 2)); // bottom 43 equal to top 43
    EXPECT_FALSE(section.inverted(2, 1));
}

TEST(CrossSection, AlongAColumnRunsNorthToSouth) {
    // Column 2 crosses all three rows, starting with row 0, the northern one.
    const auto result =
        veldra::buildCrossSection(threeSurfaces(), kNames, SectionAxis::Column, 2, {});
    ASSERT_TRUE(result.section);
    const CrossSection& section = *result.section;
    ASSERT_EQ(section.cells.size(), 3u);
    EXPECT_EQ(section.cells[0].row, 0);
    EXPECT_EQ(section.cells[2].row, 2);
    EXPECT_EQ(section.cells[1].column, 2);
    EXPECT_EQ(section.top(1, 1), 53);
    // The length is three cells of 10 m each.
    EXPECT_EQ(section.length(), 30);
}

TEST(CrossSection, PlacesOnlyTheWellsInTheCrossedCells) {
    // Only the last field of each well is checked below, through well.line.
    const std::vector<WellPoint> wells{
        {125, 215, 1, -50, 1},   // row 1 (y 210..220), column 2
        {105, 225, 2, -10, 2},   // row 0
        {139.9, 219.9, 2, 5, 3}, // row 1, column 3
        {500, 215, 1, -1, 4},    // outside the grid
    };
    const auto result =
        veldra::buildCrossSection(threeSurfaces(), kNames, SectionAxis::Row, 1, wells);
    ASSERT_TRUE(result.section);
    const auto& placed = result.section->wells;
    // Only wells 1 and 3 lie in row 1 within the grid. Well 1 comes back before well 3.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].well.line, 1);
    // Well 1 is at x 125. The section starts at the grid's west edge, x 100, so the well lies 25 m
    // along it.
    EXPECT_DOUBLE_EQ(placed[0].distance, 25);
    EXPECT_EQ(placed[1].well.line, 3);
}

TEST(CrossSection, RefusesTooFewSurfacesOtherGeometriesAndOutsideIndices) {
    auto surfaces = threeSurfaces();
    // A single surface gives no layer and is refused.
    EXPECT_FALSE(veldra::buildCrossSection({surfaces[0]}, kNames, SectionAxis::Row, 0, {}).section);
    // Row 3 and column -1 lie outside the 3 x 4 grid.
    EXPECT_FALSE(veldra::buildCrossSection(surfaces, kNames, SectionAxis::Row, 3, {}).section);
    EXPECT_FALSE(veldra::buildCrossSection(surfaces, kNames, SectionAxis::Column, -1, {}).section);
    // Changing one surface's cell size makes its geometry differ from the first surface. The error
    // must then name that surface by its kNames entry.
    surfaces[2].cellsize = 20;
    const auto result = veldra::buildCrossSection(surfaces, kNames, SectionAxis::Row, 0, {});
    EXPECT_FALSE(result.section);
    EXPECT_NE(result.error.find("bottom2.asc"), std::string::npos) << result.error;
}

} // namespace
