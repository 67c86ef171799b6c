/*
 * Reads one distribution grid through getGRID and accepts it only when its row and column counts
 * equal the model grid's. Each failure becomes a problem beginning with the caller's label.
 */
#include "writers/model_grid_read.h"

#include "input/get_grid.h"

namespace veldra {

std::optional<std::vector<double>> readModelGrid(const std::string& path, int rows, int columns,
                                                 const std::string& what,
                                                 std::vector<std::string>& problems) {
    if (path.empty()) {
        problems.push_back(what + ": no grid file was chosen");
        return std::nullopt;
    }
    getGRID grid;
    if (!grid.readFile(path)) {
        // The reader's own error text follows the label.
        problems.push_back(what + ": " + grid.error);
        return std::nullopt;
    }
    if (grid.nrows != rows || grid.ncols != columns) {
        problems.push_back(what + ": \"" + path + "\" has " + std::to_string(grid.nrows) +
                           " rows and " + std::to_string(grid.ncols) +
                           " columns, the model grid has " + std::to_string(rows) + " rows and " +
                           std::to_string(columns) + " columns");
        return std::nullopt;
    }
    // The grid object is local, so its points are moved out rather than copied.
    return std::move(grid.points);
}

} // namespace veldra
