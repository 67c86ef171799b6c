/*
 * Parses an ESRI ASCII grid held in memory. readFile loads the whole file into fileContent, then
 * analyze_file_content reads the header lines into a Header and checks that the size, corner and
 * cell size are present and consistent. It then parses exactly ncols x nrows value tokens with
 * parseValue. The public fields are cleared at the start of each analysis and set only after every
 * check has passed, so a refused file leaves them zero and empty. Every failure goes through one
 * lambda that puts the file path and line number before the message in error.
 */
#include "input/get_grid.h"

#include "input/large_buffer.h"
#include "input/text_excerpt.h"
#include "input/text_file.h"
#include "model/number_parse.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// These are the blanks inside a header line; a newline is not one, because lines are split at it
// first.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Separators of the value part: blank, comma, tab and line ends.
bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lowers through unsigned char so that bytes above 127 do not reach tolower as negative values.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// A key's position here is its index into Header's arrays, so the eight keys and the eight slots
// there must stay in step.
enum class HeaderKey { Ncols, Nrows, XllCorner, YllCorner, XllCenter, YllCenter, Cellsize, Nodata };

std::optional<HeaderKey> headerKeyOf(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, HeaderKey>, 8> keys{{
        {"ncols", HeaderKey::Ncols},
        {"nrows", HeaderKey::Nrows},
        {"xllcorner", HeaderKey::XllCorner},
        {"yllcorner", HeaderKey::YllCorner},
        {"xllcenter", HeaderKey::XllCenter},
        {"yllcenter", HeaderKey::YllCenter},
        {"cellsize", HeaderKey::Cellsize},
        {"nodata_value", HeaderKey::Nodata},
    }};
    // Matched case-insensitively by a linear scan of the eight names, so NCOLS and Ncols both give
    // Ncols.
    const std::string key = lowered(word);
    for (const auto& [name, value] : keys) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Every power up to 1e22 is an exact double. A plain token has at most 15 digits and so at most 15
// decimals, which keeps every index used in range.
constexpr std::array<double, 23> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads one value token starting at `p`; returns the position after it, or nullptr when the
// text there is not a number. Plain decimals of up to 15 digits (nearly every value a GIS
// writes) are converted directly: the digits form an integer below 2^53 and one division by
// an exact power of ten rounds correctly. Anything else goes to fast_float.
const char* parseValue(const char* p, const char* end, double& value) {
    // The sign is taken off here even when fast_float takes over later; fast_float then sees only
    // the unsigned part, and the sign is applied afterwards.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    const char* digitsStart = p;
    while (p < end && isDigit(*p)) {
        // Past 19 digits the mantissa wraps, but the digit count then exceeds 15, so the token is
        // parsed again by fast_float and the wrapped number is never used.
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
        ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && isDigit(*p)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++digits;
            ++decimals;
            ++p;
        }
    }
    // For example, -12.345 gives mantissa 12345 with 5 digits and 3 decimals, and 12345 / 1000
    // negated. The token 1.5e3 stops at 'e', which is no separator, so it goes to fast_float.
    const bool plain = digits > 0 && digits <= 15 && (p == end || isSeparator(*p));
    if (plain) {
        const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
        value = negative ? -magnitude : magnitude;
        return p;
    }
    // Exponents, long digit strings and malformed tokens.
    if (digitsStart == end || !(isDigit(*digitsStart) || *digitsStart == '.')) {
        return nullptr;
    }
    double magnitude = 0.0;
    const auto parsed = fast_float::from_chars(digitsStart, end, magnitude);
    // The token must end at a separator or at the end of the text, so 12abc is refused rather than
    // read as 12.
    if (parsed.ec != std::errc() || (parsed.ptr < end && !isSeparator(*parsed.ptr))) {
        return nullptr;
    }
    value = negative ? -magnitude : magnitude;
    return parsed.ptr;
}

// The header values as read, before they are checked for completeness.
struct Header {
    // One slot per HeaderKey, each filled at most once; lines records where it was set, for
    // messages about that key.
    std::array<std::optional<double>, 8> values;
    std::array<int, 8> lines{};

    std::optional<double>& operator[](HeaderKey key) { return values[static_cast<int>(key)]; }
};

} // namespace

void getGRID::setFile(const std::string& path) {
    filePath = path;
}

// Clears error first so that a message from an earlier file does not survive a successful read.
bool getGRID::getPointsFromFile() {
    error.clear();
    return veldra::readWholeFile(filePath, fileContent, error);
}

// The analysis runs only when the file could be read.
bool getGRID::readFile(const std::string& path) {
    setFile(path);
    return getPointsFromFile() && analyze_file_content();
}

// Returns 0 and leaves out untouched when no values have been analysed.
int getGRID::getPoints(double* out) const {
    if (pointCount <= 0) {
        return 0;
    }
    std::copy_n(points.data(), pointCount, out);
    return pointCount;
}

bool getGRID::analyze_file_content() {
    error.clear();
    // Nothing of an earlier file remains, whether this one is read or refused.
    ncols = nrows = pointCount = 0;
    xllcorner = yllcorner = cellsize = 0.0;
    nodataValue.reset();
    points.clear();
    // Always returns false, so callers can return its result directly.
    const auto fail = [this](int line, const std::string& problem) {
        error = "\"" + filePath + "\", line " + std::to_string(line) + ": " + problem;
        return false;
    };

    const char* const begin = fileContent.data();
    const char* const end = begin + fileContent.size();
    const char* p = begin;
    int line = 1;

    // Header: lines whose first word is a keyword, in any order and case.
    Header header;
    while (p < end) {
        // The last line may lack a newline; the end of the text then closes it.
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        const char* word = p;
        while (word < lineEnd && isBlank(*word)) {
            ++word;
        }
        if (word == lineEnd) {
            // Header{} has all eight slots empty. Blank lines before any keyword are skipped, and
            // a blank line after one ends the header.
            if (header.values == Header{}.values) {
                // Blank lines before the header are tolerated.
                p = lineEnd < end ? lineEnd + 1 : end;
                ++line;
                continue;
            }
            break;
        }
        const char* wordEnd = word;
        while (wordEnd < lineEnd && !isBlank(*wordEnd)) {
            ++wordEnd;
        }
        const std::string_view keyword(word, static_cast<std::size_t>(wordEnd - word));
        const auto key = headerKeyOf(keyword);
        if (!key) {
            // The word cannot be empty here, because a blank line was handled above.
            const char first = keyword.front();
            // A line that starts like a number ends the header without being consumed, so p still
            // points at the first line of values.
            if (isDigit(first) || first == '-' || first == '+' || first == '.') {
                break; // the first line of values
            }
            return fail(line, "unknown header keyword \"" + veldra::excerpt(keyword) + "\"");
        }
        if (header[*key]) {
            return fail(line, "\"" + std::string(keyword) + "\" appears twice in the header");
        }
        std::string_view valueText(wordEnd, static_cast<std::size_t>(lineEnd - wordEnd));
        // The value text is trimmed on both sides, so a value padded with blanks still parses.
        while (!valueText.empty() && isBlank(valueText.front())) {
            valueText.remove_prefix(1);
        }
        while (!valueText.empty() && isBlank(valueText.back())) {
            valueText.remove_suffix(1);
        }
        const auto value = veldra::parseWholeNumber(valueText);
        if (!value) {
            return fail(line, "the value of \"" + std::string(keyword) + "\" is not a number: \"" +
                                  veldra::excerpt(valueText) + "\"");
        }
        if (!std::isfinite(*value)) {
            return fail(line, "the value of \"" + std::string(keyword) +
                                  "\" is not a finite number: \"" + veldra::excerpt(valueText) +
                                  "\"");
        }
        header[*key] = *value;
        header.lines[static_cast<int>(*key)] = line;
        p = lineEnd < end ? lineEnd + 1 : end;
        ++line;
    }

    // Every grid needs its size, its corner and its cell size.
    const auto require = [&](HeaderKey key, const char* name) -> bool {
        if (!header[key]) {
            return fail(line, std::string("the header has no \"") + name + "\"");
        }
        return true;
    };
    if (!require(HeaderKey::Ncols, "ncols") || !require(HeaderKey::Nrows, "nrows") ||
        !require(HeaderKey::Cellsize, "cellsize")) {
        return false;
    }
    // Each axis needs exactly one of corner or centre. Giving both is refused at the line of the
    // centre key.
    if (!header[HeaderKey::XllCorner] && !header[HeaderKey::XllCenter]) {
        return fail(line, "the header has no \"xllcorner\" or \"xllcenter\"");
    }
    if (!header[HeaderKey::YllCorner] && !header[HeaderKey::YllCenter]) {
        return fail(line, "the header has no \"yllcorner\" or \"yllcenter\"");
    }
    if (header[HeaderKey::XllCorner] && header[HeaderKey::XllCenter]) {
        return fail(header.lines[static_cast<int>(HeaderKey::XllCenter)],
                    "the header gives both \"xllcorner\" and \"xllcenter\"");
    }
    if (header[HeaderKey::YllCorner] && header[HeaderKey::YllCenter]) {
        return fail(header.lines[static_cast<int>(HeaderKey::YllCenter)],
                    "the header gives both \"yllcorner\" and \"yllcenter\"");
    }

    const auto count = [&](HeaderKey key, const char* name, int& out) -> bool {
        const double value = *header[key];
        // Refuses negatives, fractions such as 10.5 and counts beyond int. Zero passes and gives a
        // grid with no values.
        if (value < 0 || value != std::floor(value) || value > std::numeric_limits<int>::max()) {
            return fail(header.lines[static_cast<int>(key)],
                        std::string("\"") + name + "\" is not a whole number of cells");
        }
        out = static_cast<int>(value);
        return true;
    };
    int columns = 0;
    int rows = 0;
    if (!count(HeaderKey::Ncols, "ncols", columns) || !count(HeaderKey::Nrows, "nrows", rows)) {
        return false;
    }
    // The product is taken in long long: 50000 x 50000 = 2.5e9 exceeds the int maximum and is
    // refused before expected is computed in int.
    if (static_cast<long long>(columns) * rows > std::numeric_limits<int>::max()) {
        return fail(header.lines[static_cast<int>(HeaderKey::Nrows)],
                    "the grid has more cells than VELDRA can hold");
    }
    const double size = *header[HeaderKey::Cellsize];
    if (!(size > 0)) {
        return fail(header.lines[static_cast<int>(HeaderKey::Cellsize)],
                    "\"cellsize\" must be greater than zero");
    }

    // Values: the first ncols x nrows tokens, in file order. Each takes at least one character
    // and a separator, so room is taken only for as many values as the rest of the file can
    // hold: a header promising millions more is refused at the end of the file without a huge
    // allocation first.
    const int expected = columns * rows;
    // With 11 bytes left, at most 6 values fit ("1 2 3 4 5 6" with no final newline), which is why
    // the count is rounded up.
    const std::size_t mostValues = (static_cast<std::size_t>(end - p) + 1) / 2;
    std::vector<double> values;
    const std::size_t room = std::min(static_cast<std::size_t>(expected), mostValues);
    veldra::reserveLarge(values, room);
    // resize fills the slots with zeros that parseValue overwrites one by one; the size is the
    // room, not expected.
    values.resize(room);
    int lastValueLine = line;
    // Tokens after the first ncols x nrows are never read.
    for (int index = 0; index < expected; ++index) {
        while (p < end && isSeparator(*p)) {
            line += *p == '\n';
            ++p;
        }
        // The index reaching the room means the remaining text is too short for the promised
        // values, so it is reported the same way as the end of the file.
        if (p == end || static_cast<std::size_t>(index) >= values.size()) {
            // lastValueLine is the line of the last good value, so trailing blank lines do not
            // push the reported line past it.
            return fail(lastValueLine, "the file holds " + std::to_string(index) +
                                           " values, but its header promises " +
                                           std::to_string(expected) + " (" +
                                           std::to_string(columns) + " columns x " +
                                           std::to_string(rows) + " rows)");
        }
        const char* token = p;
        // parseValue writes straight into the slot; on failure the whole vector is discarded.
        const char* next = parseValue(p, end, values[static_cast<std::size_t>(index)]);
        if (next == nullptr) {
            // The bad token is measured up to the next separator only for the excerpt in the
            // message.
            const char* tokenEnd = token;
            while (tokenEnd < end && !isSeparator(*tokenEnd)) {
                ++tokenEnd;
            }
            return fail(line, "value " + std::to_string(index + 1) + " is not a number: \"" +
                                  veldra::excerpt(std::string_view(token, tokenEnd - token)) +
                                  "\"");
        }
        // Every cell value must be finite, so cells without data must hold a finite number such as
        // the header's nodata_value.
        if (!std::isfinite(values[static_cast<std::size_t>(index)])) {
            return fail(line, "value " + std::to_string(index + 1) + " is not a finite number: \"" +
                                  veldra::excerpt(std::string_view(token, next - token)) + "\"");
        }
        p = next;
        lastValueLine = line;
    }

    ncols = columns;
    nrows = rows;
    pointCount = expected;
    cellsize = size;
    // A centre given for the lower-left cell is moved half a cell to its corner: xllcenter 105
    // with cellsize 10 gives xllcorner 100.
    xllcorner = header[HeaderKey::XllCorner] ? *header[HeaderKey::XllCorner]
                                             : *header[HeaderKey::XllCenter] - size / 2;
    yllcorner = header[HeaderKey::YllCorner] ? *header[HeaderKey::YllCorner]
                                             : *header[HeaderKey::YllCenter] - size / 2;
    // Stays empty when the header gives no nodata_value.
    nodataValue = header[HeaderKey::Nodata];
    points = std::move(values);
    // Nobody reads the text once it is analysed: release it.
    std::string().swap(fileContent);
    return true;
}
