#pragma once

#include "input/esri_grid.h"

#include <optional>
#include <vector>

namespace veldra {

// The smallest and largest value of the cells that have one; nothing when no cell has one.
struct ValueRange {
    double min = 0.0;
    double max = 0.0;
};
std::optional<ValueRange> valueRange(const MapGrid& grid);

// Marks the cells whose boundary code is 0 as inactive. The boundary grid must have the
// geometry of `grid`; otherwise nothing is marked and false is returned.
bool markInactiveCells(MapGrid& grid, const MapGrid& boundary);

// A straight piece of line in map coordinates.
struct MapSegment {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// The outline of the model: the cell edges between an active cell and an inactive one or the
// outside of the grid. Without inactive cells, the four sides of the grid.
std::vector<MapSegment> modelOutline(const MapGrid& grid);

// `from` minus `to`, cell by cell (a drawdown when `from` is the earlier head); NODATA where
// either has no value. The grids must have the same geometry.
MapGrid differenceGrid(const MapGrid& from, const MapGrid& to);

} // namespace veldra
