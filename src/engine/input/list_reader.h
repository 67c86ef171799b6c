#pragma once

#include "engine/input/model_input.h"
#include "engine/input/text_file.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace veldra::engine {

// How a list package names its parts in messages, e.g. WEL: {"WEL", "well", "MXACTW",
// "IWELCB", {"Q"}}.
struct ListLayout {
    std::string_view package;             // "WEL"
    std::string_view item;                // "well": one line of the list
    std::string_view maximum;             // "MXACTW"
    std::string_view budgetUnit;          // "IWELCB"
    std::vector<std::string_view> values; // the values after Layer Row Column
};

struct ListCell {
    int layer = 0, row = 0, col = 0; // zero-based, inside the grid
};

// The list of one stress period: per entry a cell and `width` values, in the order the
// layout names them.
struct StressList {
    std::size_t width = 0;
    std::vector<ListCell> cells;
    std::vector<double> values; // entry n's value v at n * width + v

    std::size_t size() const { return cells.size(); }
    double value(std::size_t entry, std::size_t v) const { return values[entry * width + v]; }
};

struct ListInput {
    int maximum = 0;    // MXACT
    int budgetUnit = 0; // IxxCB
    // One list per stress period; a period that reuses the previous list (ITMP < 0) shares it.
    std::vector<std::shared_ptr<const StressList>> periods;
};

// Reads a list package whole, free format: comment lines, an optional "PARAMETER NP" line (NP >
// 0 refused), "MXACT IxxCB [options]", then per stress period "ITMP [NP]" and ITMP lines "Layer
// Row Column value...". ITMP < 0 reuses the previous period's list. Throws InputError naming
// the file, line and value of the first problem (a cell outside the grid, more than MXACT
// entries, a missing or unreadable value).
ListInput readListPackage(TextFile& in, const DisInput& dis, const ListLayout& layout);

} // namespace veldra::engine
