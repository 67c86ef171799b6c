#include "maps/contour_lines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using veldra::ContourSegment;
using veldra::MapGrid;

// Cells of 1 with the lower-left corner at (0, 0); `value(x, y)` at each cell centre.
template <class F> MapGrid sampledGrid(int size, F value) {
    MapGrid grid;
    grid.ncols = grid.nrows = size;
    grid.cellsize = 1.0;
    grid.nodata = -9999;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            grid.values.push_back(value(grid.columnCentre(column), grid.rowCentre(row)));
        }
    }
    return grid;
}

TEST(ContourLevels, AreTheMultiplesOfTheIntervalInTheRange) {
    EXPECT_EQ(veldra::contourLevels(0.3, 2.1, 0.5), (std::vector<double>{0.5, 1.0, 1.5, 2.0}));
    EXPECT_EQ(veldra::contourLevels(-1.0, 1.0, 1.0), (std::vector<double>{-1.0, 0.0, 1.0}));
    EXPECT_TRUE(veldra::contourLevels(0, 10, 0).empty());
    EXPECT_TRUE(veldra::contourLevels(0, 10, -1).empty());
    EXPECT_TRUE(veldra::contourLevels(0, 1e9, 1e-3).empty()); // far too many lines
}

TEST(DefaultContourInterval, GivesAboutTenLinesOfARoundStep) {
    EXPECT_EQ(veldra::defaultContourInterval(0, 100), 10);
    EXPECT_EQ(veldra::defaultContourInterval(52.1, 64.4), 2);
    EXPECT_EQ(veldra::defaultContourInterval(0, 0.37), 0.05);
    EXPECT_EQ(veldra::defaultContourInterval(3, 3), 1);
}

TEST(TraceContours, OnAPlaneRunStraightWhereThePlaneHasTheLevel) {
    // v = 2x + 3: the line of level L is x = (L - 3) / 2.
    const MapGrid grid = sampledGrid(10, [](double x, double) { return 2 * x + 3; });
    const auto segments = veldra::traceContours(grid, {9.0, 14.5});
    ASSERT_FALSE(segments.empty());
    int perLevel[2] = {0, 0};
    for (const ContourSegment& s : segments) {
        const double x = (s.level - 3) / 2;
        EXPECT_NEAR(s.x1, x, 1e-12);
        EXPECT_NEAR(s.x2, x, 1e-12);
        ++perLevel[s.level == 9.0 ? 0 : 1];
    }
    // Each line crosses the nine squares between the ten rows of centres.
    EXPECT_EQ(perLevel[0], 9);
    EXPECT_EQ(perLevel[1], 9);
}

TEST(TraceContours, OnAConeCircleTheApex) {
    const double cx = 10.0;
    const double cy = 10.0;
    const MapGrid grid =
        sampledGrid(20, [&](double x, double y) { return std::hypot(x - cx, y - cy); });
    for (const double radius : {3.0, 6.5}) {
        const auto segments = veldra::traceContours(grid, {radius});
        ASSERT_FALSE(segments.empty());
        double length = 0;
        for (const ContourSegment& s : segments) {
            // Linear interpolation of a cone lies within a fraction of a cell of the circle.
            EXPECT_NEAR(std::hypot(s.x1 - cx, s.y1 - cy), radius, 0.1);
            EXPECT_NEAR(std::hypot(s.x2 - cx, s.y2 - cy), radius, 0.1);
            length += std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        }
        EXPECT_NEAR(length, 2 * M_PI * radius, 0.05 * 2 * M_PI * radius);
    }
}

TEST(TraceContours, SaddleIsResolvedByTheMeanOfItsCorners) {
    // Four cells: high corners north-west and south-east (values 10), low ones 0.
    MapGrid grid;
    grid.ncols = grid.nrows = 2;
    grid.cellsize = 1.0;
    // Level 4 lies below the mean 5: the high corners join through the middle, so the two
    // pieces cut off the low corners (north-east and south-west).
    grid.values = {10, 0, 0, 10};
    const auto low = veldra::traceContours(grid, {4.0});
    ASSERT_EQ(low.size(), 2u);
    for (const ContourSegment& s : low) {
        const double midX = (s.x1 + s.x2) / 2;
        const double midY = (s.y1 + s.y2) / 2;
        // Each piece sits in the north-east or the south-west half around a low corner.
        EXPECT_TRUE((midX > 1 && midY > 1) || (midX < 1 && midY < 1)) << midX << "," << midY;
    }
    // Level 6 above the mean: the low corners join, the pieces cut off the high corners.
    const auto high = veldra::traceContours(grid, {6.0});
    ASSERT_EQ(high.size(), 2u);
    for (const ContourSegment& s : high) {
        const double midX = (s.x1 + s.x2) / 2;
        const double midY = (s.y1 + s.y2) / 2;
        EXPECT_TRUE((midX < 1 && midY > 1) || (midX > 1 && midY < 1)) << midX << "," << midY;
    }
}

TEST(TraceContours, LeaveOutSquaresWithACellWithoutValue) {
    MapGrid grid = sampledGrid(3, [](double x, double) { return x; });
    grid.values[grid.indexOf(0, 0)] = -9999; // the north-west cell: NODATA
    const auto segments = veldra::traceContours(grid, {1.0});
    ASSERT_EQ(segments.size(), 1u); // only the southern square of the left column pair
    EXPECT_LT(segments[0].y1, 2.0);
    EXPECT_LT(segments[0].y2, 2.0);
    grid.inactive.assign(9, 0);
    grid.inactive[grid.indexOf(2, 1)] = 1;
    EXPECT_TRUE(veldra::traceContours(grid, {1.0}).empty());
}

} // namespace
