#pragma once

#include "engine/input/model.h"

namespace veldra::engine::fixtures {

// nlay x 1 x ncol cells of 10 m x 10 m (area 100), each layer 10 m thick below a top of 20,
// K 1, every cell variable-head and starting at `head`.
Model smallModel(int nlay, int ncol, double head, int laytyp = 0);

} // namespace veldra::engine::fixtures
