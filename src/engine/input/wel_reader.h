#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

#include <memory>
#include <vector>

namespace veldra::engine {

struct Well {
    int layer = 0, row = 0, col = 0; // zero-based
    double rate = 0.0;
};

struct WelInput {
    std::vector<std::shared_ptr<const std::vector<Well>>> periods;
};

// Reads the whole WEL file (every stress period); throws InputError naming the file and
// line of the first problem.
WelInput readWel(TextFile& in, const DisInput& dis);

} // namespace veldra::engine
