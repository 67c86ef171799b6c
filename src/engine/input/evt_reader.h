#pragma once

#include "engine/input/array_reader.h"
#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

#include <memory>
#include <vector>

namespace veldra::engine {

// The evapotranspiration input of one stress period; a period that reuses an array (its flag <
// 0) shares the previous period's.
struct EvtPeriod {
    std::shared_ptr<const std::vector<float>> surface; // SURF, nrow * ncol
    std::shared_ptr<const std::vector<float>> rate;    // EVTR, per unit area
    std::shared_ptr<const std::vector<float>> depth;   // EXDP
    std::shared_ptr<const std::vector<int>> layer;     // IEVT, zero-based; NEVTOP 2 only
};

struct EvtInput {
    int nevtop = 1;
    int budgetUnit = 0; // IEVTCB
    std::vector<EvtPeriod> periods;
};

// Reads the whole EVT file: "NEVTOP IEVTCB", then per stress period "INSURF INEVTR INEXDP
// [INIEVT]" (INIEVT only when NEVTOP is 2) and the arrays whose flag is >= 0. Throws InputError
// naming the file and line of the first problem (parameters, NEVTOP outside 1 to 3, an IEVT
// layer outside the grid, an array to reuse in the first period).
EvtInput readEvt(TextFile& in, ArrayReader& arrays, const DisInput& dis);

} // namespace veldra::engine
