#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace veldra::engine {

// One listed cell's flow for the cell-by-cell budget file: positive into the aquifer.
struct ListedFlow {
    std::size_t cell = 0; // zero-based, layer by layer, row by row
    double flow = 0.0;
};

// What a package hands to the cell-by-cell budget file when OC saves the budget of a time step.
// Each call is one budget term, named as MODFLOW names it ("FLOW RIGHT FACE", "WELLS"), and goes
// to `unit`, the package's IxxCB; the file decides how the term is written (with or without
// COMPACT BUDGET), so packages only say which form their values have.
class CellFlowSink {
public:
    virtual ~CellFlowSink() = default;

    // Whether terms for `unit` are saved at all (IxxCB > 0); packages skip their work otherwise.
    virtual bool saves(int unit) const = 0;
    // A value for every cell of the grid (storage, flows across cell faces).
    virtual void cellArray(int unit, std::string_view text, const std::vector<float>& values) = 0;
    // Every constant-head cell with its flow (one entry per cell, no auxiliary values).
    virtual void constantHeadList(int unit, std::string_view text,
                                  const std::vector<ListedFlow>& flows) = 0;
    // Every entry of a list package's stress period, in the order read, those in cells that take
    // no part with flow 0; one cell may appear several times.
    virtual void entryList(int unit, std::string_view text,
                           const std::vector<ListedFlow>& flows) = 0;
    // One value per column (row by row), in the layer `layers` gives (one-based, per column); an
    // empty `layers` means the top layer (recharge, ET).
    virtual void columnValues(int unit, std::string_view text, const std::vector<int>& layers,
                              const std::vector<float>& values) = 0;
};

} // namespace veldra::engine
