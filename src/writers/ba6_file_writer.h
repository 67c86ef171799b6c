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

// What a successful BA6 write stores in the model state.
struct Ba6StateUpdate {
    int cellCount = 0;
};

struct Ba6FileResult {
    // The file text, or the problems that keep it from being written.
    WriterResult file;
    // Valid only when file.ok().
    Ba6StateUpdate update;
};

// The basic package (BA6) file: "FREE", one IBOUND array per layer from the boundary grids,
// HNOFLO -9999, one starting-head array per layer from the initial-head grids. Starting heads
// are elevations: like the layer surfaces they are multiplied by the length factor of the DIS
// file last written and formatted as its elevations are. Every layer needs both grids, each
// of the model grid's size, and boundary codes must be whole numbers. Problems name the file
// (and for a fractional code its row and column); with any problem there is no text.
Ba6FileResult buildBa6File(const BoundaryGridLists& lists, const ModelState& state);

// Stores what a BA6 write fixed; call once its file has been written.
void applyBa6Update(ModelState& state, const Ba6StateUpdate& update);

} // namespace veldra
