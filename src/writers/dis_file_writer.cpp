/*
 * Builds the DIS file text, and the model state it fixes, from the surface grids, the
 * stress-period entries and the unit selections. buildDisFile first works out the unit factors. It
 * then reads every period entry and afterwards the surfaces, appending the header and each
 * elevation block for as long as no problem has been found; the period lines follow only on
 * success. Any problem clears the text, so a result never holds both problems and text. The
 * DisStateUpdate reaches the shared ModelState only through applyDisUpdate, which also marks the
 * DIS file as written for later writers.
 */
#include "writers/dis_file_writer.h"

#include "model/project_workspace.h"

#include "input/esri_grid.h"
#include "model/number_format.h"
#include "model/number_parse.h"
#include "writers/array_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace veldra {

namespace {

constexpr std::array<double, 4> kLengthFactors = {1.0, 0.3048, 1.0, 0.01};
constexpr std::array<const char*, 4> kLengthUnitNames = {"undefined", "feet", "meters",
                                                         "centimeters"};
// Seconds per unit for each time unit selection: index 3 gives 3600, so a period of 2 such units
// is written as 7200.
constexpr std::array<double, 6> kTimeFactors = {1.0, 1.0, 60.0, 3600.0, 86400.0, 31536000.0};
constexpr std::string_view kArrayControlLine = "INTERNAL 1.0 (FREE) 12\n";

// Selection 0 and any selection past the table count as undefined; with 4 length units only 1 to 3
// pass.
bool isDefinedUnit(int selection, std::size_t unitCount) {
    return selection >= 1 && static_cast<std::size_t>(selection) < unitCount;
}

// One stress period as the DIS file states it: lengths in seconds.
struct StressPeriod {
    double length = 0.0;
    int stepCount = 0;
    std::string stateWord;
};

// The three parts of an entry: split at its first and its second blank.
struct PeriodEntryParts {
    std::string_view periodLength;
    std::string_view stepLength;
    std::string_view stateWord;
};

PeriodEntryParts splitPeriodEntry(std::string_view entry) {
    PeriodEntryParts parts;
    // "10 2 TR" splits into "10", "2" and "TR". "10" alone gives an empty step length, and a
    // double blank also leaves a part empty.
    const std::size_t first = entry.find(' ');
    parts.periodLength = entry.substr(0, first);
    if (first == std::string_view::npos) {
        return parts;
    }
    const std::size_t second = entry.find(' ', first + 1);
    parts.stepLength = entry.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    if (second != std::string_view::npos) {
        // Everything after the second blank is kept, so "10 2 TR x" gives a state word that
        // isTransient rejects.
        parts.stateWord = entry.substr(second + 1);
    }
    return parts;
}

std::string periodLabel(std::size_t index, std::string_view entry) {
    return "Stress period " + std::to_string(index + 1) + " (\"" + std::string(entry) + "\")";
}

// Reads a length typed in the stress period dialog; a problem text when it is unusable.
std::optional<std::string> readPositiveLength(std::string_view text, std::string_view what,
                                              double& value) {
    if (text.empty()) {
        return "the " + std::string(what) + " is missing";
    }
    const auto number = parseWholeNumber(text);
    if (!number || !std::isfinite(*number)) {
        return "the " + std::string(what) + " \"" + std::string(text) + "\" is not a number";
    }
    if (*number <= 0.0) {
        return "the " + std::string(what) + " must be greater than zero";
    }
    value = *number;
    return std::nullopt;
}

// Converts one entry into seconds and a number of time steps (truncated, as MODFLOW would
// get it), or gives the problem that keeps the period from being usable.
std::optional<std::string> readStressPeriod(std::size_t index, std::string_view entry,
                                            double timeFactor, StressPeriod& period) {
    const PeriodEntryParts parts = splitPeriodEntry(entry);
    double periodLength = 0.0;
    double stepLength = 0.0;
    auto problem = readPositiveLength(parts.periodLength, "period length", periodLength);
    // Only the first problem of an entry is reported.
    if (!problem) {
        problem = readPositiveLength(parts.stepLength, "time-step length", stepLength);
    }
    if (problem) {
        return periodLabel(index, entry) + ": " + *problem + ".";
    }
    period.length = periodLength * timeFactor;
    // With factor 3600, a period of 10 and a step of 3 give 36000 seconds and 36000 / 10800 = 3.33
    // steps, truncated to 3 below.
    const double steps = period.length / (stepLength * timeFactor);
    // The negated comparison also catches a NaN or infinite step count.
    if (!std::isfinite(period.length) || !(steps < std::numeric_limits<int>::max())) {
        return periodLabel(index, entry) + ": too many time steps.";
    }
    period.stepCount = static_cast<int>(steps);
    // A step longer than the period, such as a period of 2 and a step of 5, gives 0.4 and so 0
    // steps.
    if (period.stepCount < 1) {
        return periodLabel(index, entry) +
               ": the time step is longer than the period, so it would have no time step.";
    }
    period.stateWord = std::string(parts.stateWord);
    return std::nullopt;
}

bool isTransient(std::string_view stateWord) {
    // Accepts TR in any mix of cases and nothing longer or shorter.
    return stateWord.size() == 2 && (stateWord[0] == 'T' || stateWord[0] == 't') &&
           (stateWord[1] == 'R' || stateWord[1] == 'r');
}

std::string surfaceLabel(std::size_t index) {
    // Index 0 is the top; index n is the bottom of layer n.
    return index == 0 ? std::string("Model top") : "Bottom of layer " + std::to_string(index);
}

std::string gridSizeText(const MapGrid& grid) {
    return std::to_string(grid.nrows) + " rows and " + std::to_string(grid.ncols) + " columns";
}

void appendHeader(std::string& text, int layerCount, const MapGrid& firstGrid, int periodCount,
                  const DisStateUpdate& update) {
    // The first line holds, in this order: layers, rows, columns, periods, the time unit code and
    // the length unit code.
    for (const long value : {static_cast<long>(layerCount), static_cast<long>(firstGrid.nrows),
                             static_cast<long>(firstGrid.ncols), static_cast<long>(periodCount),
                             static_cast<long>(update.timeUnitCode)}) {
        appendInteger(text, value);
        text += ' ';
    }
    appendInteger(text, update.lengthUnitCode);
    text += '\n';
    // One 0 per layer, then the cell width and the cell height as constants.
    for (int layer = 0; layer < layerCount; ++layer) {
        text += "0 ";
    }
    text += '\n';
    text += "CONSTANT ";
    appendG(text, update.cellWidth);
    text += "\nCONSTANT ";
    appendG(text, update.cellHeight);
    text += '\n';
}

void appendPeriodLines(std::string& text, const std::vector<StressPeriod>& periods) {
    for (const StressPeriod& period : periods) {
        appendG(text, period.length);
        text += ' ';
        appendInteger(text, period.stepCount);
        // Every period line has a fixed 1 between its step count and its state word.
        text += " 1 ";
        text += period.stateWord;
        text += '\n';
    }
}

void fixModelGrid(DisStateUpdate& update, const MapGrid& firstGrid) {
    update.rowCount = firstGrid.nrows;
    update.columnCount = firstGrid.ncols;
    update.cellCount = static_cast<int>(firstGrid.cellCount());
    // Both cell sizes come from the single cellsize of the model top, so the cells are square.
    update.cellWidth = firstGrid.cellsize;
    update.cellHeight = firstGrid.cellsize;
    update.xLowerLeft = firstGrid.xllcorner;
    update.yLowerLeft = firstGrid.yllcorner;
}

// Reads the surfaces one at a time and appends each block as soon as it is read, so only one
// grid is held as numbers. Once there is a problem, the remaining grids are still read to
// report their problems too, but nothing more is appended (the text will not be written).
void appendSurfaces(std::string& text, const DisFileInput& input, int periodCount,
                    DisStateUpdate& update, std::vector<std::string>& problems) {
    // These hold the rows and columns of the model top. They are 0 when the top is unusable, which
    // turns off the size checks for the other surfaces.
    int modelRows = 0;
    int modelColumns = 0;
    std::string firstPath;
    for (std::size_t k = 0; k < input.surfacePaths.size(); ++k) {
        const std::string& path = input.surfacePaths[k];
        std::string error;
        const std::optional<MapGrid> read = readEsriGrid(path, error);
        if (!read) {
            problems.push_back(surfaceLabel(k) + ": " + error);
            continue;
        }
        const MapGrid& grid = *read;
        if (k == 0) {
            modelRows = grid.nrows;
            modelColumns = grid.ncols;
            firstPath = path;
            if (grid.nrows < 1 || grid.ncols < 1) {
                problems.push_back(surfaceLabel(k) + " \"" + path + "\" has " + gridSizeText(grid) +
                                   ": a model needs at least one cell.");
                modelRows = 0;
                continue;
            }
            // A usable top fixes the model grid and writes the header even when problems are
            // already known, since buildDisFile clears the text in that case.
            fixModelGrid(update, grid);
            // The layer count is one less than the number of surfaces: 4 paths give the top and 3
            // layer bottoms.
            appendHeader(text, static_cast<int>(input.surfacePaths.size()) - 1, grid, periodCount,
                         update);
        } else if (modelRows != 0 && (grid.nrows != modelRows || grid.ncols != modelColumns)) {
            problems.push_back(surfaceLabel(k) + " \"" + path + "\" has " + gridSizeText(grid) +
                               ", but the model top \"" + firstPath + "\" has " +
                               std::to_string(modelRows) + " rows and " +
                               std::to_string(modelColumns) + " columns.");
            continue;
        }
        // Problems from earlier period entries also stop the appending; reading goes on so every
        // surface's problems are reported.
        if (!problems.empty()) {
            continue;
        }
        appendElevationBlock(text, grid.values, grid.nrows, grid.ncols, update.lengthFactor);
        if (k == 0) {
            // Every block has the same number of values: one more realloc at most.
            text.reserve(text.size() * input.surfacePaths.size() + 64);
        }
    }
}

template <typename T> std::vector<T> carriedOver(const std::vector<T>& previous, std::size_t size) {
    // Shorter previous tables are padded with T{} and longer ones are cut: previous of 5 entries
    // and size 3 keeps the first 3.
    std::vector<T> table(size, T{});
    std::copy_n(previous.begin(), std::min(size, previous.size()), table.begin());
    return table;
}

void createTables(DisStateUpdate& update, const ModelState& state, std::size_t surfaces,
                  std::size_t periods) {
    // Per-surface tables are sized by the surface count including the top, and recharge tables by
    // the period count. Values at indexes that still exist are kept.
    update.horConductKinds = carriedOver(state.horConductKinds, surfaces);
    update.horConductConstants = carriedOver(state.horConductConstants, surfaces);
    update.vertConductKinds = carriedOver(state.vertConductKinds, surfaces);
    update.vertConductConstants = carriedOver(state.vertConductConstants, surfaces);
    update.specStorageKinds = carriedOver(state.specStorageKinds, surfaces);
    update.specStorageConstants = carriedOver(state.specStorageConstants, surfaces);
    update.specYieldKinds = carriedOver(state.specYieldKinds, surfaces);
    update.specYieldConstants = carriedOver(state.specYieldConstants, surfaces);
    update.rechargeKinds = carriedOver(state.rechargeKinds, periods);
    update.rechargeConstants = carriedOver(state.rechargeConstants, periods);
}

} // namespace

double lengthFactorFor(int selection) {
    return isDefinedUnit(selection, kLengthFactors.size()) ? kLengthFactors[selection] : 1.0;
}

const char* lengthUnitNameFor(int selection) {
    return isDefinedUnit(selection, kLengthUnitNames.size()) ? kLengthUnitNames[selection]
                                                             : kLengthUnitNames[0];
}

double timeFactorFor(int selection) {
    return isDefinedUnit(selection, kTimeFactors.size()) ? kTimeFactors[selection] : 1.0;
}

DisFileResult buildDisFile(const DisFileInput& input, const ModelState& state) {
    DisFileResult result;
    DisStateUpdate& update = result.update;
    std::vector<std::string>& problems = result.file.problems;

    // An unknown unit only warns; the factor falls back to 1.0 and writing goes on.
    if (!isDefinedUnit(input.lengthUnitSelection, kLengthFactors.size())) {
        result.warnings.emplace_back(kLengthUnitWarning);
    }
    if (!isDefinedUnit(input.timeUnitSelection, kTimeFactors.size())) {
        result.warnings.emplace_back(kTimeUnitWarning);
    }
    // This is set before the surfaces are read because appendElevationBlock multiplies by this
    // factor.
    update.lengthFactor = lengthFactorFor(input.lengthUnitSelection);
    update.lengthUnitName = lengthUnitNameFor(input.lengthUnitSelection);
    update.timeFactor = timeFactorFor(input.timeUnitSelection);

    if (const auto noProject = missingProjectProblem(state)) {
        problems.push_back(*noProject);
    }
    if (input.surfacePaths.empty()) {
        problems.emplace_back("No layer surfaces: insert the model top and the bottom of every "
                              "layer first.");
    }

    // Periods are read before the surfaces, so their count is known when the header is appended.
    std::vector<StressPeriod> periods(input.periodEntries.size());
    for (std::size_t n = 0; n < input.periodEntries.size(); ++n) {
        if (auto problem =
                readStressPeriod(n, input.periodEntries[n], update.timeFactor, periods[n])) {
            problems.push_back(std::move(*problem));
        }
    }

    std::string& text = result.file.text;
    appendSurfaces(text, input, static_cast<int>(periods.size()), update, problems);
    if (!problems.empty()) {
        // shrink_to_fit releases the memory of the discarded blocks.
        text.clear();
        text.shrink_to_fit();
        return result;
    }
    appendPeriodLines(text, periods);

    // These fields are filled only on success.
    for (const StressPeriod& period : periods) {
        update.timeStepCounts.push_back(period.stepCount);
        update.anyPeriodTransient = update.anyPeriodTransient || isTransient(period.stateWord);
    }
    createTables(update, state, input.surfacePaths.size(), periods.size());
    return result;
}

void appendElevationBlock(std::string& text, std::span<const double> values, int rows, int columns,
                          double lengthFactor) {
    // The control line's factor is 1.0 because the values are already multiplied: 100 with factor
    // 0.3048 is written as 30.48.
    text += kArrayControlLine;
    appendArrayRows(text, values, rows, columns, lengthFactor);
}

void applyDisUpdate(ModelState& state, const DisStateUpdate& update) {
    state.rowCount = update.rowCount;
    state.columnCount = update.columnCount;
    state.cellCount = update.cellCount;
    state.cellWidth = update.cellWidth;
    state.cellHeight = update.cellHeight;
    state.xLowerLeft = update.xLowerLeft;
    state.yLowerLeft = update.yLowerLeft;
    state.lengthFactor = update.lengthFactor;
    state.lengthUnitName = update.lengthUnitName;
    state.anyPeriodTransient = update.anyPeriodTransient;
    state.timeStepCounts = update.timeStepCounts;
    state.horConductKinds = update.horConductKinds;
    state.horConductConstants = update.horConductConstants;
    state.vertConductKinds = update.vertConductKinds;
    state.vertConductConstants = update.vertConductConstants;
    state.specStorageKinds = update.specStorageKinds;
    state.specStorageConstants = update.specStorageConstants;
    state.specYieldKinds = update.specYieldKinds;
    state.specYieldConstants = update.specYieldConstants;
    state.rechargeKinds = update.rechargeKinds;
    state.rechargeConstants = update.rechargeConstants;
    // buildBa6File refuses to build until this flag is set.
    state.disWritten = true;
}

} // namespace veldra
