/*
 * Builds the text of the basic package file from the per-layer boundary and initial-head grid
 * lists and from the model state the DIS write left. buildBa6File stops early until applyDisUpdate
 * has marked the DIS file written and the model has a layer. It then reads every grid and collects
 * all problems before deciding. Only with no problem does it append the IBOUND arrays, the
 * inactive-cell head and the starting-head arrays. applyBa6Update stores the cell count once the
 * file is written.
 */
#include "writers/ba6_file_writer.h"

#include "input/esri_grid.h"
#include "model/head_markers.h"
#include "model/number_format.h"
#include "writers/array_block.h"
#include "writers/dis_file_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace veldra {

namespace {

using LayerArrays = std::vector<std::vector<double>>;

// Reads the grid of every layer from `paths`; layers without a readable grid of the model's
// size add a problem and leave their array empty.
LayerArrays readLayerGrids(const std::vector<std::string>& paths, const char* kind, int layers,
                           const ModelState& state, std::vector<std::string>& problems) {
    // There is one array per layer even when reading fails, so callers can index by layer.
    LayerArrays arrays(static_cast<std::size_t>(layers));
    for (int layer = 0; layer < layers; ++layer) {
        const auto index = static_cast<std::size_t>(layer);
        const std::string what = std::string(kind) + " of layer " + std::to_string(layer + 1);
        // A shorter list leaves later layers without a grid; a longer list's extra entries are
        // ignored.
        if (index >= paths.size()) {
            problems.push_back(what + ": the list holds no entry for this layer");
            continue;
        }
        if (auto values =
                readModelGrid(paths[index], state.rowCount, state.columnCount, what, problems)) {
            arrays[index] = std::move(*values);
        }
    }
    return arrays;
}

// MODFLOW reads IBOUND as integers: a boundary value with a fraction is reported with its row
// and column (the first one of the grid, and how many more there are).
void checkWholeBoundaryCodes(const std::vector<double>& values, const std::string& path, int layer,
                             int columns, std::vector<std::string>& problems) {
    std::size_t first = values.size();
    std::size_t count = 0;
    for (std::size_t index = 0; index < values.size(); ++index) {
        // Each value is compared with its truncation: 2.5 is reported, while -1 and 0 are not.
        if (values[index] != std::trunc(values[index])) {
            first = std::min(first, index);
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    const auto cols = static_cast<std::size_t>(columns);
    // With 50 columns, index 123 is row 3 (123 / 50 + 1) and column 24 (123 % 50 + 1).
    std::string problem = "Boundary grid of layer " + std::to_string(layer + 1) + ": \"" + path +
                          "\", row " + std::to_string(first / cols + 1) + ", column " +
                          std::to_string(first % cols + 1) + " holds " + formatG(values[first]) +
                          "; boundary codes must be whole numbers";
    if (count > 1) {
        problem += " (" + std::to_string(count - 1) + " more cells of this grid have fractions)";
    }
    problems.push_back(problem);
}

void appendBoundaryArrays(std::string& out, const LayerArrays& arrays, const ModelState& state) {
    for (const auto& values : arrays) {
        out += "INTERNAL 1 (FREE) 5 \n";
        // Factor 1 means the boundary codes are written exactly as read.
        appendArrayRows(out, values, state.rowCount, state.columnCount);
    }
}

// Starting heads are elevations, converted and written exactly as the DIS file's surfaces.
void appendStartingHeadArrays(std::string& out, const LayerArrays& arrays,
                              const ModelState& state) {
    for (const auto& values : arrays) {
        appendElevationBlock(out, values, state.rowCount, state.columnCount, state.lengthFactor);
    }
}

} // namespace

Ba6FileResult buildBa6File(const BoundaryGridLists& lists, const ModelState& state) {
    Ba6FileResult result;
    auto& problems = result.file.problems;
    if (!state.disWritten) {
        problems.push_back("The DIS file has not been written yet: write it on the "
                           "Discretization page before the BA6 file");
        return result;
    }
    const int layers = state.layerCount();
    if (layers < 1) {
        problems.push_back("The model has no layer: the Discretization page needs the model "
                           "top and at least one layer bottom");
        return result;
    }

    const LayerArrays boundaries =
        readLayerGrids(lists.boundaryGrids, "Boundary grid", layers, state, problems);
    const LayerArrays heads =
        readLayerGrids(lists.initialHeadGrids, "Initial-head grid", layers, state, problems);
    for (int layer = 0; layer < layers; ++layer) {
        const auto index = static_cast<std::size_t>(layer);
        // An empty array means the grid was missing or unreadable and has already been reported. A
        // non-empty array also guarantees a list entry at this index.
        if (!boundaries[index].empty()) {
            checkWholeBoundaryCodes(boundaries[index], lists.boundaryGrids[index], layer,
                                    state.columnCount, problems);
        }
    }
    // Both grid lists are fully read first, so one attempt reports every bad grid.
    if (!problems.empty()) {
        return result;
    }

    std::string& out = result.file.text;
    out += "FREE\n";
    appendBoundaryArrays(out, boundaries, state);
    appendG(out, kInactiveCellHead);
    out += '\n';
    appendStartingHeadArrays(out, heads, state);
    // This reaches the model state only through applyBa6Update once the file is written.
    result.update.cellCount = state.rowCount * state.columnCount;
    return result;
}

void applyBa6Update(ModelState& state, const Ba6StateUpdate& update) {
    state.cellCount = update.cellCount;
}

} // namespace veldra
