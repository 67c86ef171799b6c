/*
 * Converts getWellData's column arrays into WellPoint records. Each layer value is truncated
 * toward zero (2.9 becomes 2), and each well's file line comes from lineNumbers, or from its
 * position plus one when that list is shorter.
 */
#include "input/well_points_read.h"

#include "input/get_well_data.h"

#include <cmath>

namespace veldra {

std::optional<std::vector<WellPoint>> readWellPoints(const std::string& path, std::string& error) {
    getWellData reader;
    if (!reader.readFile(path)) {
        error = reader.error;
        return std::nullopt;
    }
    std::vector<WellPoint> wells;
    for (int i = 0; i < reader.pointCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        wells.push_back(WellPoint{reader.xValues[k], reader.yValues[k],
                                  static_cast<int>(std::trunc(reader.layerValues[k])),
                                  reader.rateValues[k],
                                  k < reader.lineNumbers.size() ? reader.lineNumbers[k] : i + 1});
    }
    return wells;
}

} // namespace veldra
