/*
 * Builds RCH text from the recharge entries and the model state. checkRechargeSetup first checks
 * the setup as a whole; only when it passes does buildRchFile walk every stress period. For each
 * period, appendRechargePeriod adds a scaled CONSTANT line or an INTERNAL array read from an ESRI
 * grid. Problems from every period are collected, and the text is kept only if none arose.
 */
#include "writers/rch_file_writer.h"

#include "input/esri_grid.h"
#include "model/number_format.h"
#include "writers/array_block.h"
#include "writers/stress_period_problems.h"

#include <array>

namespace veldra {

namespace {

// Decimal constants, not exact quotients: they fix the digits the files have always had.
constexpr std::array<double, 5> kRechargeFactors = {3.171e-11, 1.1574e-7, 1.1574e-8, 1.0,
                                                    1.1574e-5};

// The problems that keep any recharge from being written: no DIS file, no unit, too few
// entries for the stress periods.
std::vector<std::string> checkRechargeSetup(const ModelState& state,
                                            const std::vector<std::string>& entries,
                                            int unitSelection) {
    // Returns early without a DIS file, because the period count below comes from the state the
    // DIS write sets. The unit and entry-count problems are reported together.
    std::vector<std::string> problems;
    if (!state.disWritten) {
        problems.push_back("The RCH file needs the DIS file: write it on the Discretization "
                           "page first.");
        return problems;
    }
    if (!rechargeUnitFactor(unitSelection)) {
        problems.push_back("Please choose the recharge unit.");
    }
    // Entries beyond the period count are ignored.
    const std::size_t periods = state.timeStepCounts.size();
    if (entries.size() < periods) {
        problems.push_back(missingPeriodEntries("Recharge", "recharge entry", "recharge entries",
                                                entries.size(), periods));
    }
    return problems;
}

// A period beyond the kinds table gets kind 0, which appendRechargePeriod treats as having no
// recorded kind.
int rechargeKindOf(const ModelState& state, std::size_t period) {
    return period < state.rechargeKinds.size() ? state.rechargeKinds[period] : 0;
}

// Appends one stress period's recharge array, or records why it cannot be written.
void appendRechargePeriod(std::string& text, std::vector<std::string>& problems,
                          const ModelState& state, std::size_t period, const std::string& entry,
                          double factor) {
    // Example: unit selection 2 gives factor 1.1574e-8, so constant 2 is written as 2.3148e-8 in
    // appendG's format.
    const int kind = rechargeKindOf(state, period);
    if (kind > 0 && period < state.rechargeConstants.size()) {
        text += "0 0\nCONSTANT ";
        appendG(text, factor * state.rechargeConstants[period]);
        text += '\n';
        return;
    }
    // Kind 0 reaches this branch, and so does a positive kind with no constant slot.
    if (kind >= 0) {
        problems.push_back(stressPeriodLabel(period) + ": the recharge entry \"" + entry +
                           "\" has no recorded kind; delete the recharge entries and insert "
                           "them again.");
        return;
    }
    std::string error;
    const std::optional<MapGrid> read = readEsriGrid(entry, error);
    if (!read) {
        problems.push_back(stressPeriodLabel(period) + ": " + error);
        return;
    }
    const MapGrid& grid = *read;
    // The grid must match the model's rows and columns exactly; it is not cropped or padded.
    if (grid.nrows != state.rowCount || grid.ncols != state.columnCount) {
        problems.push_back(stressPeriodLabel(period) + ": the recharge grid \"" + entry +
                           "\" has " + formatInteger(grid.nrows) + " rows and " +
                           formatInteger(grid.ncols) + " columns, the model grid " +
                           formatInteger(state.rowCount) + " rows and " +
                           formatInteger(state.columnCount) + " columns.");
        return;
    }
    // The unit factor is applied to each value as the rows are appended, so the array's own
    // multiplier stays 1.0.
    text += "0 0\nINTERNAL 1.0 (FREE)\n";
    appendArrayRows(text, grid.values, state.rowCount, state.columnCount, factor);
}

} // namespace

std::optional<double> rechargeUnitFactor(int selection) {
    // The sign is checked before the cast, so a negative selection cannot wrap to a large index.
    if (selection < 0 || static_cast<std::size_t>(selection) >= kRechargeFactors.size()) {
        return std::nullopt;
    }
    return kRechargeFactors[static_cast<std::size_t>(selection)];
}

WriterResult buildRchFile(const ModelState& state, const std::vector<std::string>& rechargeEntries,
                          int rechargeUnitSelection) {
    WriterResult result;
    result.problems = checkRechargeSetup(state, rechargeEntries, rechargeUnitSelection);
    if (!result.ok()) {
        return result;
    }
    // checkRechargeSetup has already confirmed that a factor exists for this selection.
    const double factor = *rechargeUnitFactor(rechargeUnitSelection);
    std::string text = "3 0\n";
    for (std::size_t period = 0; period < state.timeStepCounts.size(); ++period) {
        // Indexing by period stays in range, because the setup check required at least as many
        // entries as periods.
        appendRechargePeriod(text, result.problems, state, period, rechargeEntries[period], factor);
    }
    // A failure in any period discards the whole text, including the periods that succeeded.
    if (result.ok()) {
        result.text = std::move(text);
    }
    return result;
}

} // namespace veldra
