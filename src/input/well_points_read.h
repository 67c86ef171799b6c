#pragma once

#include "model/well_point.h"

#include <optional>
#include <string>
#include <vector>

namespace veldra {

// Reads a well list file for the map and section views. On failure returns nothing and sets
// `error` to the reader's message, which names the file and the line.
std::optional<std::vector<WellPoint>> readWellPoints(const std::string& path, std::string& error);

} // namespace veldra
