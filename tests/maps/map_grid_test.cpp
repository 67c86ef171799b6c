/*
 * Tests the MapGrid lookups and helpers. cellAt maps a point to a row counted from the north and a
 * column counted from the west. modelOutline traces the edges around the active cells left by
 * markInactiveCells. differenceGrid subtracts cell by cell and keeps NODATA. wellSymbolRadius
 * sizes a well's symbol by its rate, and wellAtPixel picks the symbol under a pixel. Every grid
 * test uses the 2 x 3 grid built by grid.
 */
#include "maps/map_grid.h"
#include "maps/well_symbols.h"
#include "support/map_grid_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using veldra::MapGrid;

// 2 rows x 3 columns of 10 m, lower-left corner (100, 200).
MapGrid grid(std::vector<double> values) {
    // Two rows span y 200..220 and three columns span x 100..130.
    return mapGridOf(2, 3, 100, 200, 10, std::move(values));
}

TEST(MapGrid, CellAtCountsRowsFromTheNorthAndPlacesBordersAsTheWellWriterDoes) {
    const MapGrid g = grid({1, 2, 3, 4, 5, 6});
    struct Case {
        double x, y;
        int row, column;
    };
    // A point on an inner border belongs to the cell east and north of it. (110, 210) lies on both
    // a column and a row border, so it falls in column 1 and row 0.
    for (const Case& c : {Case{100, 219.9, 0, 0}, Case{129.9, 200, 1, 2}, Case{110, 210, 0, 1},
                          Case{115, 215, 0, 1}}) {
        const auto cell = g.cellAt(c.x, c.y);
        ASSERT_TRUE(cell) << c.x << "," << c.y;
        EXPECT_EQ(cell->row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(cell->column, c.column) << c.x << "," << c.y;
    }
    // The east edge x 130 and the north edge y 220 lie outside the grid, as do points just past
    // the west and south edges.
    EXPECT_FALSE(g.cellAt(99.9, 210));
    EXPECT_FALSE(g.cellAt(130, 210));
    EXPECT_FALSE(g.cellAt(110, 220));
    EXPECT_FALSE(g.cellAt(110, 199.9));
}

TEST(MapGrid, OutlineRunsAroundTheActiveCells) {
    MapGrid g = grid({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(veldra::modelOutline(g).size(), 4u); // the grid's four sides
    // The mask has 0 in the eastern column of both rows, so those two cells become inactive, and
    // markInactiveCells reports success.
    ASSERT_TRUE(veldra::markInactiveCells(g, grid({1, 1, 0, 1, 1, 0})));
    const auto outline = veldra::modelOutline(g);
    // Four active cells in a 2 x 2 block: eight cell edges around it, none at x = 130.
    EXPECT_EQ(outline.size(), 8u);
    EXPECT_TRUE(std::none_of(outline.begin(), outline.end(),
                             [](const veldra::MapSegment& s) { return s.x1 > 120 || s.x2 > 120; }));
}

TEST(MapGrid, DifferenceIsNoDataWhereEitherGridHasNoValue) {
    const MapGrid before = grid({10, 10, -9999, 10, 10, 1});
    const MapGrid after = grid({7.5, 10, 10, -9999, 12, 10000});
    // Each cell is before minus after: 10 - 7.5 = 2.5 and 10 - 12 = -2.
    const MapGrid drawdown = veldra::differenceGrid(before, after);
    EXPECT_EQ(drawdown.values[0], 2.5);
    EXPECT_EQ(drawdown.values[1], 0);
    // Cells 2 and 3 hold -9999 in one input each. NODATA on either side makes the result NODATA.
    EXPECT_TRUE(drawdown.isNoData(2));
    EXPECT_TRUE(drawdown.isNoData(3));
    EXPECT_EQ(drawdown.values[4], -2);
    // A real difference of exactly the NODATA value stays a value.
    EXPECT_FALSE(drawdown.isNoData(5));
    EXPECT_NEAR(drawdown.values[5], -9999, 1e-9);
}

TEST(WellSymbols, AreaGrowsWithTheRateAndTheNearestSymbolIsHit) {
    // A rate of 0 gives the smallest radius, 3. A rate as large as the maximum of 100 gives the
    // largest, 12, for a negative rate as well.
    EXPECT_DOUBLE_EQ(veldra::wellSymbolRadius(0, 100, 3, 12), 3);
    EXPECT_DOUBLE_EQ(veldra::wellSymbolRadius(-100, 100, 3, 12), 12);
    const double half = veldra::wellSymbolRadius(50, 100, 3, 12);
    // At half the maximum, the area lies halfway between the smallest and largest symbols: r² =
    // (3² + 12²) / 2 = 76.5.
    EXPECT_NEAR(half * half, (9 + 144) / 2.0, 1e-9);
    // With a maximum of 0, the smallest radius is used.
    EXPECT_DOUBLE_EQ(veldra::wellSymbolRadius(5, 0, 3, 12), 3);

    const std::vector<veldra::WellPoint> wells{{0, 0, 1, -100, 1}, {10, 0, 1, -1, 2}};
    const veldra::ViewTransform view(-50, 50, 1.0); // 1 m per pixel, (0, 0) at pixel (50, 50)
    // Pixel (52, 50) is 2 m east of well 0 and hits it.
    EXPECT_EQ(veldra::wellAtPixel(wells, view, 52, 50, 3, 12), 0u);
    EXPECT_EQ(veldra::wellAtPixel(wells, view, 59, 50, 3, 12), 1u); // nearer the small one
    // Pixel (80, 80) is far from both symbols, so no index comes back.
    EXPECT_FALSE(veldra::wellAtPixel(wells, view, 80, 80, 3, 12));
}

} // namespace
