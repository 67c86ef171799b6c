/*
 * Chooses contour levels and traces contour segments over a MapGrid by marching squares.
 * defaultContourInterval picks a rounded step, and contourLevels lists that step's multiples
 * inside a range. traceContours takes those levels, which must be ascending for its binary search,
 * and emits one separate segment per crossing of a square, without chaining segments into
 * polylines. Corner numbering is shared by kEdgeCorners, kCases and crossing, so a change to one
 * must be made in all three.
 */
#include "maps/contour_lines.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veldra {

double defaultContourInterval(double min, double max) {
    const double range = max - min;
    if (!(range > 0.0) || !std::isfinite(range)) {
        return 1.0;
    }
    // Example: range 37 gives rough 3.7 and power 1, and 5 is the first step reaching it. Range 95
    // gives rough 9.5, which none of 1, 2 and 5 reaches, so 10 is returned.
    const double rough = range / 10.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough) {
            return step * power;
        }
    }
    return 10.0 * power;
}

std::vector<double> contourLevels(double min, double max, double interval, int maxLevels) {
    std::vector<double> levels;
    if (!(interval > 0.0) || !std::isfinite(interval) || !(max >= min)) {
        return levels;
    }
    // first and last are multiplier indices, checked against maxLevels before any level is stored,
    // so a tiny interval cannot fill memory. Example: min 3, max 27 and interval 5 give k from 1
    // to 5, levels 5 to 25.
    const double first = std::ceil(min / interval);
    const double last = std::floor(max / interval);
    if (last - first + 1 > maxLevels) {
        return levels;
    }
    for (double k = first; k <= last; ++k) {
        levels.push_back(k * interval);
    }
    return levels;
}

namespace {

struct Point {
    double x;
    double y;
};

// Corners of a square, counter-clockwise from the lower left: 0 (r+1, c), 1 (r+1, c+1),
// 2 (r, c+1), 3 (r, c); edges: 0 bottom (0-1), 1 right (1-2), 2 top (2-3), 3 left (3-0).
constexpr std::array<std::array<int, 2>, 4> kEdgeCorners{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};

// The edge pairs each corner pattern joins (bit i set: corner i above). Saddles 5 and 10 have
// two pairs each way; which way is settled by the mean of the corners.
struct EdgePairs {
    int count;
    std::array<std::array<int, 2>, 2> pairs;
};
// Indexed by the 4-bit corner pattern. A pattern and its complement list the same edges, because
// the line separates the same corners either way.
constexpr std::array<EdgePairs, 16> kCases{{
    {0, {}},
    {1, {{{3, 0}}}},
    {1, {{{0, 1}}}},
    {1, {{{3, 1}}}},
    {1, {{{1, 2}}}},
    {2, {{{3, 0}, {1, 2}}}}, // saddle: corners 0 and 2 high, kept apart
    {1, {{{0, 2}}}},
    {1, {{{3, 2}}}},
    {1, {{{2, 3}}}},
    {1, {{{0, 2}}}},
    {2, {{{0, 1}, {2, 3}}}}, // saddle: corners 1 and 3 high, kept apart
    {1, {{{1, 2}}}},
    {1, {{{3, 1}}}},
    {1, {{{0, 1}}}},
    {1, {{{3, 0}}}},
    {0, {}},
}};
// The saddles with their high corners joined through the middle.
constexpr EdgePairs kSaddle5Joined{2, {{{0, 1}, {2, 3}}}};
constexpr EdgePairs kSaddle10Joined{2, {{{3, 0}, {1, 2}}}};

Point crossing(const std::array<Point, 4>& corners, const std::array<double, 4>& values, int edge,
               double level) {
    const int a = kEdgeCorners[edge][0];
    const int b = kEdgeCorners[edge][1];
    // An edge is only chosen when one of its corners is at or above the level and the other below,
    // so the two values differ and t lies between 0 and 1.
    const double t = (level - values[a]) / (values[b] - values[a]);
    return {corners[a].x + t * (corners[b].x - corners[a].x),
            corners[a].y + t * (corners[b].y - corners[a].y)};
}

} // namespace

std::vector<ContourSegment> traceContours(const MapGrid& grid, const std::vector<double>& levels) {
    std::vector<ContourSegment> segments;
    // A square needs two rows and two columns of cell centres.
    if (levels.empty() || grid.ncols < 2 || grid.nrows < 2) {
        return segments;
    }
    for (int row = 0; row + 1 < grid.nrows; ++row) {
        const double yTop = grid.rowCentre(row);
        const double yBottom = grid.rowCentre(row + 1);
        for (int column = 0; column + 1 < grid.ncols; ++column) {
            // Listed in corner order 0 to 3, so row + 1 supplies the corners placed at yBottom.
            const std::array<std::size_t, 4> cells{
                grid.indexOf(row + 1, column), grid.indexOf(row + 1, column + 1),
                grid.indexOf(row, column + 1), grid.indexOf(row, column)};
            if (!std::all_of(cells.begin(), cells.end(),
                             [&](std::size_t i) { return grid.hasValue(i); })) {
                continue;
            }
            const std::array<double, 4> values{grid.values[cells[0]], grid.values[cells[1]],
                                               grid.values[cells[2]], grid.values[cells[3]]};
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            // Only the levels this square spans: from the first above its lowest corner.
            auto level = std::upper_bound(levels.begin(), levels.end(), *low);
            // A level equal to the lowest corner is skipped by upper_bound without loss: every
            // corner then counts as above it, and pattern 15 draws no line.
            if (level == levels.end() || *level > *high) {
                continue;
            }
            const double xLeft = grid.columnCentre(column);
            const double xRight = grid.columnCentre(column + 1);
            const std::array<Point, 4> corners{Point{xLeft, yBottom}, Point{xRight, yBottom},
                                               Point{xRight, yTop}, Point{xLeft, yTop}};
            // Only the saddle patterns use the mean, to choose which corners connect.
            const double mean = (values[0] + values[1] + values[2] + values[3]) / 4;
            for (; level != levels.end() && *level <= *high; ++level) {
                int pattern = 0;
                for (int i = 0; i < 4; ++i) {
                    // Bit i is set when corner i counts as above. Example: values 5, 1, 5, 1 at
                    // level 3 give pattern 5, a saddle.
                    pattern |= values[i] >= *level ? 1 << i : 0;
                }
                const EdgePairs* pairs = &kCases[pattern];
                // With the mean at or above the level the high corners connect, so each segment
                // instead cuts off one low corner.
                if (pattern == 5 && mean >= *level) {
                    pairs = &kSaddle5Joined;
                } else if (pattern == 10 && mean >= *level) {
                    pairs = &kSaddle10Joined;
                }
                for (int k = 0; k < pairs->count; ++k) {
                    const Point p = crossing(corners, values, pairs->pairs[k][0], *level);
                    const Point q = crossing(corners, values, pairs->pairs[k][1], *level);
                    segments.push_back(ContourSegment{*level, p.x, p.y, q.x, q.y});
                }
            }
        }
    }
    return segments;
}

} // namespace veldra
