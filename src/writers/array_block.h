#pragma once

#include <span>
#include <string>

namespace veldra {

// Appends a layer array's values as MODFLOW free-format rows: one grid row per line, each
// value multiplied by `factor`, written as "%g" and followed by one blank. `values` holds at
// least rows x columns values in row order.
void appendArrayRows(std::string& out, std::span<const double> values, int rows, int columns,
                     double factor = 1.0);

} // namespace veldra
