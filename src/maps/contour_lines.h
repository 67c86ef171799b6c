#pragma once

#include "maps/map_grid.h"

#include <vector>

namespace veldra {

// One piece of a contour line, in map coordinates.
struct ContourSegment {
    double level = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// An interval that gives about ten contour lines over [min, max]: 1, 2 or 5 times a power of
// ten. 1 for a constant range.
double defaultContourInterval(double min, double max);

// The multiples of `interval` within [min, max], ascending. None for an interval that is not
// positive or that would give more than `maxLevels` lines.
std::vector<double> contourLevels(double min, double max, double interval, int maxLevels = 500);

// Contour lines through the cell centres by marching squares: each square of four neighbouring
// centres that all have a value is cut where the linearly interpolated surface crosses a level.
// A value equal to a level counts as above it. A square whose two opposite corners lie above
// and the other two below (a saddle) is resolved by the mean of its corners: if the mean is
// above, the high corners are joined through the middle. Squares with a corner without a value
// (NODATA, inactive) get no line.
std::vector<ContourSegment> traceContours(const MapGrid& grid, const std::vector<double>& levels);

} // namespace veldra
