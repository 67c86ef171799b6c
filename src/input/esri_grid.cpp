/*
 * Wraps the getGRID reader into MapGrid, checks a grid against the model's size, locates map
 * points in cells and writes grids back as text. readModelGrid goes through readEsriGrid, which
 * copies the header geometry and moves the values out of the reader. esriGridText builds the
 * header with esriGridHeader and then appends the rows, and writeEsriGrid hands that text to
 * writeTextFile.
 */
#include "input/esri_grid.h"

#include "input/get_grid.h"
#include "model/file_output.h"
#include "model/number_format.h"

#include <cmath>
#include <utility>

namespace veldra {

// Any non-finite value counts as NODATA, even when the header declares none. A declared NODATA
// matches only by exact equality.
bool MapGrid::isNoData(std::size_t index) const {
    const double value = values[index];
    return !std::isfinite(value) || (nodata && value == *nodata);
}

std::optional<GridCell> MapGrid::cellAt(double x, double y) const {
    // Counted from the south-west corner, as the WEL writer places wells.
    const double column = std::floor((x - xllcorner) / cellsize);
    const double rowFromSouth = std::floor((y - yllcorner) / cellsize);
    // Written as a negated conjunction so that a NaN coordinate, which fails every comparison,
    // also yields nothing.
    if (!(column >= 0 && column < ncols && rowFromSouth >= 0 && rowFromSouth < nrows)) {
        return std::nullopt;
    }
    return GridCell{nrows - 1 - static_cast<int>(rowFromSouth), static_cast<int>(column)};
}

bool MapGrid::sameGeometry(const MapGrid& other) const {
    // The comparison is exact in floating point, so corners that differ only in the last bit count
    // as different geometry.
    return ncols == other.ncols && nrows == other.nrows && xllcorner == other.xllcorner &&
           yllcorner == other.yllcorner && cellsize == other.cellsize;
}

std::optional<MapGrid> readEsriGrid(const std::string& path, std::string& error) {
    getGRID reader;
    if (!reader.readFile(path)) {
        error = reader.error;
        return std::nullopt;
    }
    MapGrid grid;
    grid.ncols = reader.ncols;
    grid.nrows = reader.nrows;
    grid.xllcorner = reader.xllcorner;
    grid.yllcorner = reader.yllcorner;
    grid.cellsize = reader.cellsize;
    grid.nodata = reader.nodataValue;
    grid.values = std::move(reader.points);
    return grid;
}

std::optional<std::vector<double>> readModelGrid(const std::string& path, int rows, int columns,
                                                 const std::string& what,
                                                 std::vector<std::string>& problems) {
    if (path.empty()) {
        problems.push_back(what + ": no grid file was chosen");
        return std::nullopt;
    }
    std::string error;
    auto grid = readEsriGrid(path, error);
    if (!grid) {
        problems.push_back(what + ": " + error);
        return std::nullopt;
    }
    if (grid->nrows != rows || grid->ncols != columns) {
        problems.push_back(what + ": \"" + path + "\" has " + std::to_string(grid->nrows) +
                           " rows and " + std::to_string(grid->ncols) +
                           " columns, the model grid has " + std::to_string(rows) + " rows and " +
                           std::to_string(columns) + " columns");
        return std::nullopt;
    }
    // Only the values are returned; the grid's corner, cell size and NODATA value are dropped.
    return std::move(grid->values);
}

std::string esriGridHeader(const MapGrid& grid) {
    std::string header;
    header += "ncols         " + formatInteger(grid.ncols) + "\n";
    header += "nrows         " + formatInteger(grid.nrows) + "\n";
    header += "xllcorner     " + formatExact(grid.xllcorner) + "\n";
    header += "yllcorner     " + formatExact(grid.yllcorner) + "\n";
    header += "cellsize      " + formatExact(grid.cellsize) + "\n";
    // A grid without a NODATA value gets 0 here, the same value esriGridText writes into cells
    // that have no value.
    header += "NODATA_value  " + formatG(grid.nodata.value_or(0.0)) + "\n";
    return header;
}

std::string esriGridText(const MapGrid& grid, int significantDigits) {
    std::string text = esriGridHeader(grid);
    // About seven characters per value are set aside beyond the header; a longer text simply grows
    // past that.
    text.reserve(text.size() + grid.cellCount() * 7);
    const double noData = grid.nodata.value_or(0.0);
    for (int row = 0; row < grid.nrows; ++row) {
        for (int column = 0; column < grid.ncols; ++column) {
            if (column > 0) {
                text += ' ';
            }
            const std::size_t index = grid.indexOf(row, column);
            // The test is isNoData, not hasValue, so cells flagged inactive are still written with
            // their own values.
            if (grid.isNoData(index)) {
                appendG(text, noData);
            } else {
                appendSignificant(text, grid.values[index], significantDigits);
            }
        }
        text += '\n';
    }
    return text;
}

std::optional<std::string> writeEsriGrid(const std::filesystem::path& path, const MapGrid& grid,
                                         int significantDigits) {
    return writeTextFile(path, esriGridText(grid, significantDigits));
}

} // namespace veldra
