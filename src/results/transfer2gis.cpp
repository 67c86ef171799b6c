/*
 * Converts the text head file MODFLOW saved into ESRI ASCII grids. setFile, setGridParams and
 * setLengthUnit fill the fields, getPointsFromFile loads the whole file into fileContent, and
 * analyze_file_content then does the work. It splits the text into lines and checks their count
 * against the saved periods and layers. It parses every array with headGrid before anything is
 * written, asks the TransferProgress once about grids that already exist, then writes each grid
 * with writeGridFile and reports it. Problems found before writing land in `error`, failed writes
 * in writeProblems, and written grids in `written`.
 */
#include "results/transfer2gis.h"

#include "input/text_file.h"
#include "model/file_output.h"
#include "model/head_markers.h"
#include "model/number_format.h"
#include "model/number_parse.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

// The head file's format, 10G11.4: ten fields of eleven characters a line, four significant
// digits a value.
constexpr long kValuesPerLine = 10;
// fieldOf cuts fields by position, never by blanks: field i covers characters 11*i to 11*i+10, so
// field 2 starts at character 22.
constexpr std::size_t kFieldWidth = 11;
// Passed by writeGridFile to writeEsriGrid as the number of significant digits of each written
// head.
constexpr int kHeadDigits = 4;

// Splits text into lines without their line ends (LF or CR LF); a last line without a line
// end counts, an empty text after the last line end does not.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // next is taken before end is replaced, so a last line without '\n' moves start to the
        // text's end and stops the loop. Example: "a\r\nb" gives "a" and "b", while "a\n" gives
        // only "a".
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Strips the CR of a CR LF line end, so fields are measured the same for both line ends.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// Field `index` of a head-file line without its blanks; empty when the line ends before it.
std::string_view fieldOf(std::string_view line, std::size_t index) {
    const std::size_t start = index * kFieldWidth;
    // A line that ends before this field gives an empty view, which headGrid rejects and
    // headFileProblem reports as a line that ends too early.
    if (start >= line.size()) {
        return {};
    }
    std::string_view field = line.substr(start, kFieldWidth);
    const std::size_t first = field.find_first_not_of(' ');
    // An all-blank field is also empty and is treated like a missing one.
    if (first == std::string_view::npos) {
        return {};
    }
    field.remove_prefix(first);
    // find_last_not_of cannot miss here because a non-blank was found, so +1 is the trimmed
    // length. Example: "    12.3456" becomes "12.3456"; a short last field is clamped by substr.
    field = field.substr(0, field.find_last_not_of(' ') + 1);
    return field;
}

// An exact comparison with the dry and inactive markers; headGrid turns a match into kNoDataValue
// instead of dividing it by lengthFactor.
bool holdsNoHead(double value) {
    return value == veldra::kDryCellHead || value == veldra::kInactiveCellHead;
}

} // namespace

void transferResults::setFile(const std::string& headFile, const std::string& outputDir) {
    headFilePath = headFile;
    outputDirectory = outputDir;
}

bool transferResults::getPointsFromFile() {
    std::error_code ec;
    // Existence is checked first, so a model that was never run gets a message that points at
    // running MODFLOW instead of a read error. With the error_code overload, exists does not
    // throw, and a failed check counts as missing.
    if (!std::filesystem::exists(headFilePath, ec)) {
        error = "The head file \"" + headFilePath +
                "\" does not exist: run MODFLOW first (\"Save + Run MODFLOW\")";
        return false;
    }
    std::string problem;
    if (!veldra::readWholeFile(headFilePath, fileContent, problem)) {
        error = "Cannot read the head file: " + problem;
        return false;
    }
    return true;
}

void transferResults::setGridParams(long columns, long rows, long periods, long layers,
                                    double xCorner, double yCorner, double size) {
    // The counts are stored as int; linesPerArray and analyze_file_content widen them to long
    // again before multiplying.
    ncols = static_cast<int>(columns);
    nrows = static_cast<int>(rows);
    periodCount = static_cast<int>(periods);
    layerCount = static_cast<int>(layers);
    xllcorner = xCorner;
    yllcorner = yCorner;
    cellsize = size;
}

void transferResults::setLengthUnit(double metersPerUnit, const std::string& unitName) {
    // headGrid divides each head by this factor, so it must be the meters per unit of the layer
    // surfaces.
    lengthFactor = metersPerUnit;
    lengthUnitName = unitName;
}

std::string transferResults::gridUnitText() const {
    // "undefined" is the field's default, so it and an empty name both mean no unit was set and
    // heads stay unconverted.
    if (lengthUnitName == "undefined" || lengthUnitName.empty()) {
        return "Heads as MODFLOW computed them, not converted (no length unit was chosen)";
    }
    return "Heads in " + lengthUnitName + ", the length unit of the layer surfaces";
}

long transferResults::linesPerArray() const {
    // Each row of ncols values takes ceil(ncols / 10) lines. Example: ncols 25 and nrows 3 give
    // (25 + 9) / 10 = 3 lines per row and 9 per array.
    return static_cast<long>(nrows) * ((ncols + kValuesPerLine - 1) / kValuesPerLine);
}

veldra::MapGrid transferResults::emptyGrid() const {
    veldra::MapGrid grid;
    grid.ncols = ncols;
    grid.nrows = nrows;
    grid.xllcorner = xllcorner;
    grid.yllcorner = yllcorner;
    grid.cellsize = cellsize;
    // Every dry or inactive cell of the grid carries this value.
    grid.nodata = kNoDataValue;
    return grid;
}

std::string transferResults::gridFileName(long period, long layer) const {
    // The period and layer are positions counted from 0, as the loops of analyze_file_content pass
    // them. Example: period 0, layer 2 gives mfP0L2.asc inside outputDirectory.
    const std::string name =
        "mfP" + veldra::formatInteger(period) + "L" + veldra::formatInteger(layer) + ".asc";
    return (std::filesystem::path(outputDirectory) / name).string();
}

bool transferResults::analyze_file_content() {
    // With no saved period or layer there is nothing to transfer; this counts as success with
    // nothing written.
    if (periodCount <= 0 || layerCount <= 0) {
        return true;
    }
    // The grid size is only required once there is something to read.
    if (ncols <= 0 || nrows <= 0) {
        error = "The model grid is not known: write the DIS file first";
        return false;
    }
    const std::vector<std::string_view> lines = splitLines(fileContent);
    const long perArray = linesPerArray();
    const long arrays = static_cast<long>(periodCount) * layerCount;
    const long needed = arrays * perArray;
    // Lines beyond `needed` are ignored. Example: 2 periods, 3 layers and 9 lines per array need
    // 54 lines.
    if (static_cast<long>(lines.size()) < needed) {
        error = "The head file \"" + headFilePath + "\" holds " +
                veldra::formatInteger(static_cast<long>(lines.size())) + " lines, but " +
                veldra::formatInteger(periodCount) + " saved stress period(s) of " +
                veldra::formatInteger(layerCount) + " saved layer(s) need " +
                veldra::formatInteger(needed) + " (" + veldra::formatInteger(perArray) +
                " per array). Did MODFLOW run to its end with the output control last "
                "written?";
        return false;
    }
    // Every array is read before the first grid is written: a field that is not a number
    // leaves the exchange directory as it was.
    std::vector<veldra::MapGrid> grids;
    grids.reserve(static_cast<std::size_t>(arrays));
    // One cursor is shared by every headGrid call, so arrays are read back to back, period by
    // period with the layers inside, which is the order the write loop below follows.
    std::size_t next = 0;
    for (long array = 0; array < arrays; ++array) {
        auto grid = headGrid(lines, next);
        if (!grid) {
            return false;
        }
        grids.push_back(std::move(*grid));
    }
    // The question is asked only when at least one target exists. Declining returns true with
    // declinedReplacing set and `error` empty, and every file is left as it was.
    if (const std::vector<std::string> existing = existingGrids();
        !existing.empty() && !progress_.replaceExisting(existing)) {
        declinedReplacing = true;
        return true;
    }
    // The grids are consumed in the order they were read: period in the outer loop, layer in the
    // inner one.
    auto grid = grids.begin();
    std::size_t done = 0;
    for (long period = 0; period < periodCount; ++period) {
        for (long layer = 0; layer < layerCount; ++layer, ++grid) {
            // A failed write is not fatal: its message goes to writeProblems and the remaining
            // grids are still written.
            writeGridFile(period, layer, *grid);
            // Frees each grid's values once the grid is written, so memory is released as the loop
            // goes on.
            std::vector<double>().swap(grid->values);
            ++done;
            // gridDone is also called after the last grid, but a false there does not set
            // `stopped` because every grid was already written.
            if (!progress_.gridDone(done, static_cast<std::size_t>(arrays),
                                    gridFileName(period, layer)) &&
                done < static_cast<std::size_t>(arrays)) {
                stopped = true;
                return true;
            }
        }
    }
    return true;
}

std::optional<veldra::MapGrid> transferResults::headGrid(const std::vector<std::string_view>& lines,
                                                         std::size_t& next) {
    veldra::MapGrid grid = emptyGrid();
    grid.values.reserve(grid.cellCount());
    for (long row = 0; row < nrows; ++row) {
        // Each line holds at most ten values, so `next` advances one line per ten columns.
        // lines[next] stays in range because analyze_file_content checked the line count before
        // the first call.
        for (long first = 0; first < ncols; first += kValuesPerLine, ++next) {
            const std::string_view line = lines[next];
            // The last line of a row may hold fewer values. Example: ncols 25 gives counts of 10,
            // 10 and 5.
            const auto count = static_cast<std::size_t>(std::min(kValuesPerLine, ncols - first));
            for (std::size_t index = 0; index < count; ++index) {
                const std::string_view field = fieldOf(line, index);
                const std::optional<double> head = veldra::parseWholeNumber(field);
                // NaN and infinite values are rejected as well as text that does not parse.
                if (!head || !std::isfinite(*head)) {
                    error = headFileProblem(next, index, field);
                    return std::nullopt;
                }
                // Converts meters to the surfaces' unit. Example: a factor of 0.01 (centimeters)
                // turns a head of 1.5 into 150.
                grid.values.push_back(holdsNoHead(*head) ? kNoDataValue : *head / lengthFactor);
            }
        }
    }
    return grid;
}

std::string transferResults::headFileProblem(std::size_t line, std::size_t field,
                                             std::string_view text) const {
    const std::string where = "The head file \"" + headFilePath + "\", line " +
                              veldra::formatInteger(static_cast<long>(line) + 1) + ", value " +
                              veldra::formatInteger(static_cast<long>(field) + 1);
    // An empty text means fieldOf found nothing there, either past the line's end or only blanks.
    if (text.empty()) {
        return where + ": the line ends before it (each value takes eleven characters)";
    }
    return where + ": \"" + std::string(text) + "\" is not a number";
}

std::vector<std::string> transferResults::existingGrids() const {
    std::vector<std::string> existing;
    // Checks every name the transfer would write. With the error_code overload, a failed check
    // counts as absent.
    for (long period = 0; period < periodCount; ++period) {
        for (long layer = 0; layer < layerCount; ++layer) {
            const std::string name = gridFileName(period, layer);
            std::error_code ec;
            if (std::filesystem::exists(name, ec)) {
                existing.push_back(name);
            }
        }
    }
    return existing;
}

bool transferResults::writeGridFile(long period, long layer, const veldra::MapGrid& grid) {
    const std::string fileName = gridFileName(period, layer);
    // writeEsriGrid returns a message on failure. A grid is recorded in `written` only when it was
    // written.
    if (auto problem = veldra::writeEsriGrid(fileName, grid, kHeadDigits)) {
        writeProblems.push_back(*problem);
        return false;
    }
    written.push_back(WrittenGrid{period, layer, fileName});
    return true;
}
