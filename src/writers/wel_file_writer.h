#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <optional>
#include <string>
#include <vector>

namespace veldra {

// Factor from the discharge unit at `selection` ("m³/d", "m³/a", "m³/s", "l/d", "l/a",
// "l/s") to m³/s; nothing when no unit is chosen or the selection is unknown.
std::optional<double> dischargeUnitFactor(int selection);

// MODFLOW row and column (both from 1) of the model cell holding a map point.
struct GridCell {
    int row = 0;
    int column = 0;
};

// The cell of the model grid that holds (x, y), or nothing outside the grid. A cell holds its
// west and south edges but not its east and north ones, so a point on an inner edge belongs to
// the cell east of a vertical edge and north of a horizontal one, and the grid's own east and
// north boundaries lie outside it. Rows count from 1 at the northern edge.
std::optional<GridCell> cellOfPoint(const ModelState& state, double x, double y);

// Builds the WEL file: one well list file per stress period of the DIS file last written
// (entry n of `wellListPaths` for stress period n + 1), each well placed into its layer, row
// and column, its rate converted to m³/s. Problems (DIS not written, no unit, missing or
// unreadable lists, wells outside the grid or its layers) name the period, file and line.
WriterResult buildWelFile(const ModelState& state, const std::vector<std::string>& wellListPaths,
                          int dischargeUnitSelection);

} // namespace veldra
