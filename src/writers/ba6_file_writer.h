#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <string>
#include <vector>

namespace veldra {

// The entries of the Boundary Conditions page's lists; entry n is the grid of layer n + 1.
struct BoundaryGridLists {
    std::vector<std::string> boundaryGrids;
    std::vector<std::string> initialHeadGrids;
};

// The basic package (BA6) file: "FREE", one IBOUND array per layer from the boundary grids,
// HNOFLO -9999, one starting-head array per layer from the initial-head grids. Every layer
// needs both grids, each of the model grid's size, and boundary codes must be whole numbers.
// Problems name the file (and for a fractional code its row and column); with any problem
// nothing is written. On success `state.cellCount` becomes the cell count of the first
// boundary grid.
WriterResult buildBa6File(const BoundaryGridLists& lists, ModelState& state);

} // namespace veldra
