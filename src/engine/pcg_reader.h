#pragma once

#include "engine/array_reader.h"
#include "engine/model_input.h"
#include "engine/text_file.h"

namespace veldra::engine {

// Reads the whole PCG file (every stress period); throws InputError naming the file and
// line of the first problem.
PcgInput readPcg(TextFile& in);

} // namespace veldra::engine
