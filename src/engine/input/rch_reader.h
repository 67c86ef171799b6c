#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

#include <memory>
#include <vector>

namespace veldra::engine {

struct RchPeriod {
    std::shared_ptr<const std::vector<float>> rate; // nrow * ncol
    std::shared_ptr<const std::vector<int>> layer;  // NRCHOP 2 only
};

struct RchInput {
    int nrchop = 3;
    int budgetUnit = 0; // IRCHCB
    std::vector<RchPeriod> periods;
};

// Reads the whole RCH file (every stress period); throws InputError naming the file and
// line of the first problem.
RchInput readRch(TextFile& in, ArrayReader& arrays, const DisInput& dis);

} // namespace veldra::engine
