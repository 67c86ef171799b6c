#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veldra::engine {

// Pieces of MODFLOW's unformatted files as written with stream access: the values one after
// the other in the machine's byte order, without Fortran record markers.
void appendInt32(std::string& out, std::int32_t value);
void appendReal32(std::string& out, double value);
// A 16-character label, right-aligned as MODFLOW's texts are ("            HEAD").
void appendText16(std::string& out, std::string_view text);

} // namespace veldra::engine
