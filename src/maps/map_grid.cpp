/*
 * Works on whole MapGrid objects: the value range, inactive marking from a boundary grid, the
 * model outline and a cell-wise difference. markInactiveCells fills the inactive mask that
 * modelOutline reads. Until it runs, the mask is empty and the outline is the grid rectangle.
 */
#include "maps/map_grid.h"

#include <algorithm>
#include <cmath>

namespace veldra {

std::optional<ValueRange> valueRange(const MapGrid& grid) {
    std::optional<ValueRange> range;
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        if (!grid.hasValue(i)) {
            continue;
        }
        const double value = grid.values[i];
        if (!range) {
            range = ValueRange{value, value};
        } else {
            range->min = std::min(range->min, value);
            range->max = std::max(range->max, value);
        }
    }
    return range;
}

bool markInactiveCells(MapGrid& grid, const MapGrid& boundary) {
    if (!grid.sameGeometry(boundary)) {
        return false;
    }
    // The mask is rebuilt from scratch with one entry per cell, so marks from an earlier boundary
    // do not remain.
    grid.inactive.assign(grid.cellCount(), 0);
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        // Only an explicit code of 0 deactivates a cell; NODATA in the boundary and every non-zero
        // code keep the cell active.
        grid.inactive[i] = !boundary.isNoData(i) && boundary.values[i] == 0.0 ? 1 : 0;
    }
    return true;
}

std::vector<MapSegment> modelOutline(const MapGrid& grid) {
    std::vector<MapSegment> outline;
    // With no mask the outline is the grid rectangle, traced anticlockwise from the lower left.
    if (grid.inactive.empty()) {
        const double x0 = grid.xllcorner;
        const double y0 = grid.yllcorner;
        const double x1 = grid.xMax();
        const double y1 = grid.yMax();
        return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
    }
    // Anything outside the grid counts as inactive, so cells on the grid's edge get their border
    // sides.
    const auto active = [&](int row, int column) {
        return row >= 0 && row < grid.nrows && column >= 0 && column < grid.ncols &&
               !grid.isInactive(grid.indexOf(row, column));
    };
    const double top = grid.yMax();
    for (int row = 0; row < grid.nrows; ++row) {
        const double yNorth = top - row * grid.cellsize;
        const double ySouth = yNorth - grid.cellsize;
        for (int column = 0; column < grid.ncols; ++column) {
            if (!active(row, column)) {
                continue;
            }
            const double xWest = grid.xllcorner + column * grid.cellsize;
            const double xEast = xWest + grid.cellsize;
            // Each side of an active cell facing a non-active neighbour yields one segment, and
            // sides shared by two active cells yield none; the segments come unordered and
            // unjoined.
            if (!active(row - 1, column)) {
                outline.push_back({xWest, yNorth, xEast, yNorth});
            }
            if (!active(row + 1, column)) {
                outline.push_back({xWest, ySouth, xEast, ySouth});
            }
            if (!active(row, column - 1)) {
                outline.push_back({xWest, ySouth, xWest, yNorth});
            }
            if (!active(row, column + 1)) {
                outline.push_back({xEast, ySouth, xEast, yNorth});
            }
        }
    }
    return outline;
}

MapGrid differenceGrid(const MapGrid& from, const MapGrid& to) {
    // The result takes from's geometry. Its inactive mask is dropped, so only NODATA marks missing
    // cells.
    MapGrid result = from;
    result.inactive.clear();
    // Without a NODATA value in from, -9999 is used and recorded, so the result can always mark
    // missing cells.
    const double noData = from.nodata.value_or(-9999.0);
    result.nodata = noData;
    for (std::size_t i = 0; i < result.cellCount(); ++i) {
        const bool both = from.hasValue(i) && to.hasValue(i);
        result.values[i] = both ? from.values[i] - to.values[i] : noData;
        // A difference that happens to equal the NODATA value must not vanish.
        if (both && result.values[i] == noData) {
            // Moves the value one representable step toward zero. Example: a true difference of
            // -9999 becomes the double just above it.
            result.values[i] = std::nextafter(noData, 0.0);
        }
    }
    return result;
}

} // namespace veldra
