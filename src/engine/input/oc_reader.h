#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

namespace veldra::engine {

// Reads the whole OC file (every stress period); throws InputError naming the file and
// line of the first problem.
OcInput readOc(TextFile& in, const DisInput& dis);

} // namespace veldra::engine
