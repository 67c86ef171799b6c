/*
 * Applies CHD specified heads. At the first step of each stress period the listed cells become
 * constant-head cells, and at every step their heads are reset by linear interpolation between the
 * start and end heads, at the step's place in the period. The reader checks each entry against
 * BAS6's IBOUND. It then collects warnings for cells listed twice in one period and for start and
 * end heads that differ in a period of zero length. startStep keeps a pointer to the period's
 * list, which makeConstantHead reads, so that pointer is set first.
 */
#include "engine/packages/time_variant_head_package.h"

#include "engine/packages/list_package.h"

#include <algorithm>
#include <string>
#include <utility>

namespace veldra::engine {

void TimeVariantHeadPackage::startStep(const StepTime& time, FlowState& state) {
    list_ = input_.periods[static_cast<std::size_t>(time.period)].get();
    // Cells are converted only at the first step of a period; list_ is already set above, because
    // makeConstantHead reads it.
    if (time.step == 0) {
        makeConstantHead(state);
    }
    // Example: PERLEN 10, PERTIM 4, Shead 20, Ehead 30 give a fraction of 0.4 and a head of 24. A
    // zero-length period takes the fraction 1, which is the end head.
    const double fraction = time.periodLength == 0.0 ? 1.0 : time.periodTime / time.periodLength;
    // Every listed cell is zeroed first and each entry's head is then added, so a cell listed
    // twice ends with the sum of its entries' heads.
    for (const ListCell& entry : list_->cells) {
        state.head[state.index(entry.layer, entry.row, entry.col)] = 0.0;
    }
    for (std::size_t n = 0; n < list_->size(); ++n) {
        const ListCell& entry = list_->cells[n];
        const double start = list_->value(n, 0);
        const double end = list_->value(n, 1);
        // MODFLOW keeps the interpolated head in single precision.
        state.head[state.index(entry.layer, entry.row, entry.col)] +=
            static_cast<float>(start + (end - start) * fraction);
    }
}

// The period's cells become constant-head cells. A cell that went dry before its period cannot
// be one (BAS6 inactive cells are refused when the file is read).
void TimeVariantHeadPackage::makeConstantHead(FlowState& state) const {
    for (const ListCell& entry : list_->cells) {
        const std::size_t c = state.index(entry.layer, entry.row, entry.col);
        if (state.ibound[c] == 0) {
            throw SimulationError("the CHD cell at layer " + std::to_string(entry.layer + 1) +
                                  ", row " + std::to_string(entry.row + 1) + ", column " +
                                  std::to_string(entry.col + 1) +
                                  " went dry before its stress period and cannot be made a "
                                  "specified-head cell");
        }
        // A cell that is already -1 keeps its value; activeCellsChanged is set only when a cell
        // actually changes.
        if (state.ibound[c] > 0) {
            state.ibound[c] = -1;
            state.activeCellsChanged = true;
        }
    }
}

namespace {

// MODFLOW-2005 adds the heads of a cell listed twice in one period and, in a period of length 0,
// takes the end head; both run as there, with a warning.
std::vector<std::string> doubtfulEntries(const ListInput& input, const DisInput& dis) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < input.periods.size(); ++p) {
        const StressList& list = *input.periods[p];
        const std::string period = "stress period " + std::to_string(p + 1);
        // Duplicates are checked once for each distinct list, so a period that reuses the previous
        // list adds no repeated warnings. The zero-length check below runs for every period, since
        // each period has its own length.
        if (p == 0 || input.periods[p] != input.periods[p - 1]) {
            std::vector<std::pair<std::size_t, std::size_t>> cells; // cell index, entry
            for (std::size_t n = 0; n < list.size(); ++n) {
                const ListCell& cell = list.cells[n];
                // Keys are the layer-major flat index, so sorting brings entries for the same cell
                // together; the entry number is kept for naming the cell.
                cells.emplace_back((static_cast<std::size_t>(cell.layer) * dis.nrow + cell.row) *
                                           dis.ncol +
                                       cell.col,
                                   n);
            }
            std::sort(cells.begin(), cells.end());
            for (std::size_t n = 1; n < cells.size(); ++n) {
                // A run of equal keys is reported once, at its second member, because the n-2 test
                // skips the third and later ones. Example: keys 3,3,3,5 give a single warning, at
                // n = 1.
                if (cells[n].first == cells[n - 1].first &&
                    (n == 1 || cells[n - 2].first != cells[n].first)) {
                    found.push_back(period + " lists the cell at " +
                                    cellName(list.cells[cells[n].second]) +
                                    " more than once; its head is the sum of the entries' "
                                    "heads, as in MODFLOW-2005");
                }
            }
        }
        if (dis.periods[p].length == 0.0) {
            for (std::size_t n = 0; n < list.size(); ++n) {
                if (list.value(n, 0) != list.value(n, 1)) {
                    found.push_back(period + " has length 0: the cell at " +
                                    cellName(list.cells[n]) +
                                    " takes its end head, not its start head");
                }
            }
        }
    }
    return found;
}

} // namespace

std::unique_ptr<FlowPackage> readTimeVariantHeadPackage(PackageFile& file) {
    const std::vector<int>& ibound = file.model.bas.ibound;
    const DisInput& dis = file.model.dis;
    // This layout is not static because its check captures this call's ibound and dis by
    // reference; it is used only within this call.
    const ListLayout layout{
        "CHD",
        "specified-head cell",
        "MXACTC",
        "",
        {"Shead", "Ehead"},
        [&](const ListCell& cell, std::span<const double>) -> std::string {
            const std::size_t c =
                (static_cast<std::size_t>(cell.layer) * dis.nrow + cell.row) * dis.ncol + cell.col;
            // An empty string means the entry has no problem.
            return ibound[c] == 0 ? "IBOUND 0: an inactive cell cannot be a specified-head cell"
                                  : std::string();
        }};
    ListInput input = readListPackage(file.in, dis, layout);
    addWarnings(file.warnings, file.in.name(), doubtfulEntries(input, dis));
    return std::make_unique<TimeVariantHeadPackage>(std::move(input));
}

} // namespace veldra::engine
