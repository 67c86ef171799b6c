#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

namespace veldra::engine {

// Reads the whole LPF file (every stress period); throws InputError naming the file and
// line of the first problem.
LpfInput readLpf(TextFile& in, ArrayReader& arrays, const DisInput& dis);

} // namespace veldra::engine
