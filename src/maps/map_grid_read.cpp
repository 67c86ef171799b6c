/*
 * Adapts getGRID's parsed header and cell values into a MapGrid, moving the value array instead of
 * copying it. The inactive mask stays empty until markInactiveCells runs.
 */
#include "maps/map_grid_read.h"

#include "input/get_grid.h"

#include <utility>

namespace veldra {

std::optional<MapGrid> readMapGrid(const std::string& path, std::string& error) {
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

} // namespace veldra
