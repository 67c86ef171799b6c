#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace veldra {

// A row and a column of a grid, both counted from 0; row 0 is the northern row.
struct GridCell {
    int row = 0;
    int column = 0;
};

// A grid as the map views show it: the values in file order (row 0 is the northern row), the
// NODATA value its header declares and, optionally, the cells a boundary grid marks inactive.
struct MapGrid {
    int ncols = 0;
    int nrows = 0;
    double xllcorner = 0.0;
    double yllcorner = 0.0;
    double cellsize = 1.0;
    std::vector<double> values;
    std::optional<double> nodata;
    // Empty, or one flag per cell: 1 where the boundary code is 0.
    std::vector<std::uint8_t> inactive;

    std::size_t cellCount() const { return static_cast<std::size_t>(ncols) * nrows; }
    std::size_t indexOf(int row, int column) const {
        return static_cast<std::size_t>(row) * ncols + column;
    }
    double at(int row, int column) const { return values[indexOf(row, column)]; }
    bool isNoData(std::size_t index) const;
    bool isInactive(std::size_t index) const { return !inactive.empty() && inactive[index] != 0; }
    // A finite value that is neither NODATA nor in an inactive cell.
    bool hasValue(std::size_t index) const { return !isNoData(index) && !isInactive(index); }

    double xMax() const { return xllcorner + ncols * cellsize; }
    double yMax() const { return yllcorner + nrows * cellsize; }
    double columnCentre(int column) const { return xllcorner + (column + 0.5) * cellsize; }
    double rowCentre(int row) const { return yMax() - (row + 0.5) * cellsize; }
    // The cell holding the map point (x, y); nothing outside the grid. A point on the border
    // between two cells belongs to the eastern, respectively northern one, so the western and
    // southern edges of the grid are inside and the eastern and northern ones outside.
    std::optional<GridCell> cellAt(double x, double y) const;
    bool sameGeometry(const MapGrid& other) const;
};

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
