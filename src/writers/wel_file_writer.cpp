/*
 * Builds WEL text from one well list per stress period. checkWellSetup first checks the DIS file,
 * the unit and the number of lists. buildWelFile then reads each list, and appendWellPeriod places
 * each well with cellOfPoint and a layer range test, writing its layer, row, column and scaled
 * rate. The first line needs the largest well count of any period, so the period blocks are
 * gathered separately and prefixed at the end. Problems from all periods are collected, and the
 * text is set only if there are none.
 */
#include "writers/wel_file_writer.h"

#include "input/get_well_data.h"
#include "model/number_format.h"
#include "writers/stress_period_problems.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veldra {

namespace {

// Decimal constants, not exact quotients: they fix the digits the files have always had.
constexpr std::array<double, 6> kDischargeFactors = {1.1574e-5, 3.171e-8,  1.0,
                                                     1.1574e-8, 3.171e-11, 0.001};

// Like the recharge check: without a DIS file it returns at once, otherwise the unit and
// list-count problems are reported together.
std::vector<std::string> checkWellSetup(const ModelState& state,
                                        const std::vector<std::string>& paths, int unitSelection) {
    std::vector<std::string> problems;
    if (!state.disWritten) {
        problems.push_back("The WEL file needs the DIS file: write it on the Discretization "
                           "page first.");
        return problems;
    }
    if (!dischargeUnitFactor(unitSelection)) {
        problems.push_back("Please choose the discharge unit.");
    }
    const std::size_t periods = state.timeStepCounts.size();
    if (paths.size() < periods) {
        problems.push_back(missingPeriodEntries("Wells", "well list file", "well list files",
                                                paths.size(), periods));
    }
    return problems;
}

// Index (from 0) of the band of width `size` that holds `offset`, counted from the grid's
// origin, when the offset lies within `count` bands.
std::optional<int> bandIndex(double offset, double size, int count) {
    // A zero, negative or NaN size gives nothing before any division takes place.
    if (!(size > 0.0)) {
        return std::nullopt;
    }
    // Example: offset 250 and size 100 give band 2. Offset 300 with count 3 gives band 3, which is
    // outside. Offset -0.5 floors to -1 and is rejected, and so is a NaN.
    const double band = std::floor(offset / size);
    if (!(band >= 0.0 && band < count)) {
        return std::nullopt;
    }
    return static_cast<int>(band);
}

// Example: xLowerLeft 1000, 20 columns and cellWidth 50 give "x 1000 to 2000".
std::string gridExtent(const ModelState& state) {
    return "x " + formatExact(state.xLowerLeft) + " to " +
           formatExact(state.xLowerLeft + state.columnCount * state.cellWidth) + ", y " +
           formatExact(state.yLowerLeft) + " to " +
           formatExact(state.yLowerLeft + state.rowCount * state.cellHeight);
}

// Appends one stress period's wells ("ITMP NP" and one line per well), or records why they
// cannot be written.
void appendWellPeriod(std::string& text, std::vector<std::string>& problems,
                      const ModelState& state, std::size_t period, const getWellData& wells,
                      double factor) {
    const int layerCount = state.layerCount();
    std::string lines;
    for (int k = 0; k < wells.pointCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        // Falls back to k + 1 when the list has fewer line numbers than wells.
        const std::string where =
            "\"" + wells.filePath + "\", line " +
            formatInteger(index < wells.lineNumbers.size() ? wells.lineNumbers[index] : k + 1) +
            ": the well";
        const double layerValue = wells.layerValues[index];
        const auto cell = cellOfPoint(state, wells.xValues[index], wells.yValues[index]);
        bool wellOk = true;
        // Both tests run before the well is skipped, so a well that is outside the grid and in a
        // bad layer reports two problems.
        if (!cell) {
            problems.push_back(stressPeriodLabel(period) + ": " + where + " at x " +
                               formatExact(wells.xValues[index]) + ", y " +
                               formatExact(wells.yValues[index]) +
                               " lies outside the model grid (" + gridExtent(state) + ").");
            wellOk = false;
        }
        // The layer value is truncated, as it always was: 2.9 is layer 2.
        if (!(layerValue >= 1.0 && layerValue < layerCount + 1.0)) {
            problems.push_back(stressPeriodLabel(period) + ": " + where + " is in layer " +
                               formatG(layerValue) + ", outside the model's layers 1 to " +
                               formatInteger(layerCount) + ".");
            wellOk = false;
        }
        if (!wellOk) {
            continue;
        }
        appendInteger(lines, static_cast<long>(layerValue));
        lines += ' ';
        appendInteger(lines, cell->row);
        lines += ' ';
        appendInteger(lines, cell->column);
        lines += ' ';
        appendG(lines, factor * wells.rateValues[index]);
        lines += '\n';
    }
    // The count includes rejected wells. A rejected well, though, leaves a problem that discards
    // the text, so a kept file always has one line per counted well.
    appendInteger(text, wells.pointCount);
    text += " 0\n";
    text += lines;
}

} // namespace

std::optional<double> dischargeUnitFactor(int selection) {
    if (selection < 0 || static_cast<std::size_t>(selection) >= kDischargeFactors.size()) {
        return std::nullopt;
    }
    return kDischargeFactors[static_cast<std::size_t>(selection)];
}

// Example: origin (0, 0), 10 by 10 cells, 5 rows and 4 columns. Point (25, 12) gives column band
// 2, which is column 3, and row band 1 from the south, which is row 5 - 1 = 4.
std::optional<GridCell> cellOfPoint(const ModelState& state, double x, double y) {
    const auto column = bandIndex(x - state.xLowerLeft, state.cellWidth, state.columnCount);
    const auto rowFromSouth = bandIndex(y - state.yLowerLeft, state.cellHeight, state.rowCount);
    if (!column || !rowFromSouth) {
        return std::nullopt;
    }
    return GridCell{state.rowCount - *rowFromSouth, *column + 1};
}

WriterResult buildWelFile(const ModelState& state, const std::vector<std::string>& wellListPaths,
                          int dischargeUnitSelection) {
    WriterResult result;
    result.problems = checkWellSetup(state, wellListPaths, dischargeUnitSelection);
    if (!result.ok()) {
        return result;
    }
    const double factor = *dischargeUnitFactor(dischargeUnitSelection);
    std::string periods;
    int maximumWells = 0;
    for (std::size_t period = 0; period < state.timeStepCounts.size(); ++period) {
        getWellData wells;
        // An unreadable list records its problem and skips that period, but the other periods are
        // still read so that all of their problems are reported.
        if (!wells.readFile(wellListPaths[period])) {
            result.problems.push_back(stressPeriodLabel(period) + ": " + wells.error);
            continue;
        }
        // The maximum uses the list's full point count, including wells that are later rejected.
        maximumWells = std::max(maximumWells, wells.pointCount);
        appendWellPeriod(periods, result.problems, state, period, wells, factor);
    }
    // The header line "maximum 0" goes before the gathered period blocks.
    if (result.ok()) {
        appendInteger(result.text, maximumWells);
        result.text += " 0\n";
        result.text += periods;
    }
    return result;
}

} // namespace veldra
