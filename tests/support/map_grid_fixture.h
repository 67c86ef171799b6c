#pragma once

#include "maps/map_grid.h"

#include <utility>
#include <vector>

// A map grid of `rows` x `columns` square cells of `cellSize`, lower-left corner (x, y),
// NODATA -9999, holding `values` row by row from the north.
inline veldra::MapGrid mapGridOf(int rows, int columns, double x, double y, double cellSize,
                                 std::vector<double> values = {}) {
    veldra::MapGrid grid;
    grid.nrows = rows;
    grid.ncols = columns;
    grid.xllcorner = x;
    grid.yllcorner = y;
    grid.cellsize = cellSize;
    grid.nodata = -9999;
    grid.values = std::move(values);
    return grid;
}
