#pragma once

#include "maps/map_grid.h"

#include <optional>
#include <string>

namespace veldra {

// Reads an ESRI ASCII grid for a map view. On failure returns nothing and sets `error` to the
// reader's message, which names the file and what is wrong.
std::optional<MapGrid> readMapGrid(const std::string& path, std::string& error);

} // namespace veldra
