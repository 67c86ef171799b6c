#include "results/transfer2gis.h"

#include "input/text_file.h"
#include "model/file_output.h"
#include "model/number_format.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr long kValuesPerLine = 10;

// Splits text into lines without their line ends (LF or CR LF); a last line without a line
// end counts, an empty text after the last line end does not.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = next;
    }
    return lines;
}

} // namespace

void transferResults::setFile(const std::string& headFile, const std::string& outputDir) {
    headFilePath = headFile;
    outputDirectory = outputDir;
}

bool transferResults::getPointsFromFile() {
    std::error_code ec;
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
    ncols = static_cast<int>(columns);
    nrows = static_cast<int>(rows);
    periodCount = static_cast<int>(periods);
    layerCount = static_cast<int>(layers);
    xllcorner = xCorner;
    yllcorner = yCorner;
    cellsize = size;
}

long transferResults::linesPerArray() const {
    return static_cast<long>(nrows) * ((ncols + kValuesPerLine - 1) / kValuesPerLine);
}

std::string transferResults::gridHeader() const {
    std::string header;
    header += "ncols         " + veldra::formatInteger(ncols) + "\n";
    header += "nrows         " + veldra::formatInteger(nrows) + "\n";
    header += "xllcorner     " + veldra::formatExact(xllcorner) + "\n";
    header += "yllcorner     " + veldra::formatExact(yllcorner) + "\n";
    header += "cellsize      " + veldra::formatExact(cellsize) + "\n";
    header += "NODATA_value  -9999\n";
    return header;
}

std::string transferResults::gridFileName(long period, long layer) const {
    const std::string name =
        "mfP" + veldra::formatInteger(period) + "L" + veldra::formatInteger(layer) + ".asc";
    return (std::filesystem::path(outputDirectory) / name).string();
}

bool transferResults::analyze_file_content() {
    if (periodCount <= 0 || layerCount <= 0) {
        return true;
    }
    if (ncols <= 0 || nrows <= 0) {
        error = "The model grid is not known: write the DIS file first";
        return false;
    }
    const std::vector<std::string_view> lines = splitLines(fileContent);
    const long perArray = linesPerArray();
    const long arrays = static_cast<long>(periodCount) * layerCount;
    const long needed = arrays * perArray;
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
    if (const std::vector<std::string> existing = existingGrids();
        !existing.empty() && !progress_.replaceExisting(existing)) {
        declinedReplacing = true;
        return true;
    }
    std::size_t next = 0;
    std::size_t done = 0;
    for (long period = 0; period < periodCount; ++period) {
        for (long layer = 0; layer < layerCount; ++layer) {
            std::string values;
            for (long line = 0; line < perArray; ++line, ++next) {
                values.append(lines[next]);
                values += '\n';
            }
            writeGridFile(period, layer, values);
            ++done;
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

std::vector<std::string> transferResults::existingGrids() const {
    std::vector<std::string> existing;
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

bool transferResults::writeGridFile(long period, long layer, const std::string& values) {
    const std::string content = gridHeader() + values;
    const std::string fileName = gridFileName(period, layer);
    if (auto problem = veldra::writeTextFile(fileName, content)) {
        writeProblems.push_back(*problem);
        return false;
    }
    written.push_back(WrittenGrid{period, layer, fileName});
    return true;
}
