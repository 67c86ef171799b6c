#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldra {

// Reads the ESRI ASCII grid at `path` as one array of the model grid (`rows` x `columns`
// values in file order). When the path is empty, the grid cannot be read, or its size differs
// from the model grid, appends a problem beginning with `what` (which entry the grid is for)
// and returns nothing.
std::optional<std::vector<double>> readModelGrid(const std::string& path, int rows, int columns,
                                                 const std::string& what,
                                                 std::vector<std::string>& problems);

} // namespace veldra
