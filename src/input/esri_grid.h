#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// ESRI ASCII grids, the one raster format VELDRA reads and writes: the grid type that the
// readers, the writers, the head transfer and the map views share, reading a grid (through the
// fast reader getGRID), reading one as an array of the model grid, and writing one.

namespace veldra {

// A row and a column of a grid, both counted from 0; row 0 is the northern row.
struct GridCell {
    int row = 0;
    int column = 0;
};

// An ESRI ASCII grid: its geometry, the values in file order (row 0 is the northern row), the
// NODATA value its header declares and, for the map views, optionally the cells a boundary
// grid marks inactive.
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

// Reads the ESRI ASCII grid at `path`. On failure returns nothing and sets `error` to the
// reader's message, which names the file, the line and what is wrong.
std::optional<MapGrid> readEsriGrid(const std::string& path, std::string& error);

// Reads the ESRI ASCII grid at `path` as one array of the model grid (`rows` x `columns`
// values in file order). When the path is empty, the grid cannot be read, or its size differs
// from the model grid, appends a problem beginning with `what` (which entry the grid is for)
// and returns nothing.
std::optional<std::vector<double>> readModelGrid(const std::string& path, int rows, int columns,
                                                 const std::string& what,
                                                 std::vector<std::string>& problems);

// The header VELDRA writes: the six keywords padded to one column, the counts as integers, the
// corner and the cell size in the "%g" form when that reads back as the same number and
// otherwise in the shortest form that does, NODATA_value in the "%g" form.
std::string esriGridHeader(const MapGrid& grid);

// The text of `grid`: its header, then one line per row, the values separated by blanks, each
// rounded to `significantDigits` (see appendSignificant); cells without a value (isNoData)
// hold the NODATA value in the "%g" form. The grid must declare a NODATA value.
std::string esriGridText(const MapGrid& grid, int significantDigits);

// Writes esriGridText(grid, significantDigits) to `path` through a temporary file beside it;
// a message naming the path and the reason when it cannot be written.
std::optional<std::string> writeEsriGrid(const std::filesystem::path& path, const MapGrid& grid,
                                         int significantDigits);

} // namespace veldra
