/*
 * Reads a well list in which each non-empty line gives x, y, layer and rate. readFile loads the
 * text into fileContent, and analyze_file_content splits every line into fields, parses the first
 * four and appends them to four parallel arrays, along with the line they came from. The arrays
 * are cleared at the start and again on any failure, so they are empty after a refused file;
 * pointCount is set only once every line has passed. getPoints then copies the arrays into caller
 * buffers.
 */
#include "input/get_well_data.h"

#include "input/text_excerpt.h"
#include "input/text_file.h"
#include "model/number_parse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// A comma counts the same as a blank, so "1, 2" and "1 2" both give two fields. The carriage
// return is included so that CRLF line ends do not stick to the last field.
bool isFieldSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

constexpr std::array<const char*, 4> kFieldNames{"x", "y", "layer", "rate"};

} // namespace

void getWellData::setFile(const std::string& path) {
    filePath = path;
}

bool getWellData::getPointsFromFile() {
    error.clear();
    return veldra::readWholeFile(filePath, fileContent, error);
}

bool getWellData::readFile(const std::string& path) {
    setFile(path);
    return getPointsFromFile() && analyze_file_content();
}

// Each buffer needs room for pointCount values; nothing is written when there are no wells.
int getWellData::getPoints(double* x, double* y, double* layer, double* rate) const {
    if (pointCount <= 0) {
        return 0;
    }
    std::copy_n(xValues.data(), pointCount, x);
    std::copy_n(yValues.data(), pointCount, y);
    std::copy_n(layerValues.data(), pointCount, layer);
    std::copy_n(rateValues.data(), pointCount, rate);
    return pointCount;
}

bool getWellData::analyze_file_content() {
    error.clear();
    xValues.clear();
    yValues.clear();
    layerValues.clear();
    rateValues.clear();
    lineNumbers.clear();
    pointCount = 0;

    const auto fail = [this](int line, const std::string& problem) {
        error = "\"" + filePath + "\", line " + std::to_string(line) + ": " + problem;
        xValues.clear();
        yValues.clear();
        layerValues.clear();
        rateValues.clear();
        lineNumbers.clear();
        return false;
    };

    std::string_view rest(fileContent);
    int line = 0;
    while (!rest.empty()) {
        ++line;
        // The last line may lack a newline; npos then takes the whole rest of the text.
        const std::size_t lineEnd = rest.find('\n');
        std::string_view text = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);

        // Split into fields at any run of blanks, tabs and commas.
        std::array<std::string_view, 4> fields;
        std::size_t fieldCount = 0;
        std::size_t position = 0;
        while (position < text.size()) {
            while (position < text.size() && isFieldSeparator(text[position])) {
                ++position;
            }
            if (position == text.size()) {
                break;
            }
            const std::size_t start = position;
            while (position < text.size() && !isFieldSeparator(text[position])) {
                ++position;
            }
            // Only four fields are stored, but all of them are counted, so the check below sees
            // the real number.
            if (fieldCount < fields.size()) {
                fields[fieldCount] = text.substr(start, position - start);
            }
            ++fieldCount; // fields after the rate are ignored
        }
        if (fieldCount == 0) {
            continue; // an empty line is no well
        }
        // Lines with one to three fields are refused; for example, "100 200 1" has three.
        if (fieldCount < fields.size()) {
            return fail(line, "a well needs four fields (x, y, layer and rate), this line has " +
                                  std::to_string(fieldCount));
        }
        std::array<double, 4> values{};
        // Fields are checked in order, so the message names the first bad one: x before y, y
        // before layer, layer before rate.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto value = veldra::parseWholeNumber(fields[i]);
            if (!value) {
                return fail(line, std::string("the ") + kFieldNames[i] + " is not a number: \"" +
                                      veldra::excerpt(fields[i]) + "\"");
            }
            if (!std::isfinite(*value)) {
                return fail(line, std::string("the ") + kFieldNames[i] +
                                      " is not a finite number: \"" + veldra::excerpt(fields[i]) +
                                      "\"");
            }
            // The layer is kept as the parsed double; nothing here checks that it is whole.
            values[i] = *value;
        }
        xValues.push_back(values[0]);
        yValues.push_back(values[1]);
        layerValues.push_back(values[2]);
        rateValues.push_back(values[3]);
        // lineNumbers keeps each well's file line, counting blank lines too, at the same index as
        // its values.
        lineNumbers.push_back(line);
    }
    pointCount = static_cast<int>(xValues.size());
    return true;
}
