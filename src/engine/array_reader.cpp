/*
 * Reads MODFLOW-style two-dimensional arrays of reals or integers. Each array starts with a
 * control line that gives CONSTANT, INTERNAL, EXTERNAL or OPEN/CLOSE, then a multiplier and an
 * optional Fortran format. The template read picks the file the data come from and fills a
 * row-major vector one row at a time, using free-format fields or fixed-width fields cut from each
 * line, then scales the values by the multiplier. EXTERNAL units are opened once through
 * externalUnit and kept in openUnits_, so later arrays on the same unit reuse the same TextFile
 * and its reading position. An OPEN/CLOSE file is opened for a single array and released when read
 * returns.
 */
#include "engine/array_reader.h"

#include "engine/free_format.h"

#include <cctype>
#include <optional>
#include <type_traits>

namespace veldra::engine {

namespace {

// A Fortran edit descriptor such as (10G11.4) or (25I3): `perLine` fields of `width` characters.
struct FixedFormat {
    int perLine = 0;
    int width = 0;
};

// Strips leading and trailing whitespace. An all-blank field becomes empty, which the formatted
// read stores as zero.
std::string trimmed(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return std::string(text.substr(start, end - start));
}

// Parses "(FREE)" (nothing) or "(nXw[.d])" with X one of I F E G D ES EN; fails otherwise.
std::optional<FixedFormat> parseFormat(const TextFile& in, std::string_view text) {
    // Upper-casing lets "(10g11.4)" parse the same as "(10G11.4)".
    const std::string format = upperCase(trimmed(text));
    if (format.empty() || format == "(FREE)" || format == "FREE") {
        return std::nullopt;
    }
    if (format == "(BINARY)" || format == "BINARY") {
        in.fail("binary arrays are not supported");
    }
    std::size_t pos = 0;
    // The message quotes the text as given, not the upper-cased copy.
    auto unsupported = [&]() { in.fail("unsupported array format '" + std::string(text) + "'"); };
    if (format.size() < 3 || format.front() != '(' || format.back() != ')') {
        unsupported();
    }
    pos = 1;
    // Reads decimal digits from pos and advances pos past them. It returns -1 when there are no
    // digits, so a missing repeat count can be told apart from an explicit 0.
    auto readNumber = [&]() {
        int value = 0;
        const std::size_t start = pos;
        while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) {
            value = value * 10 + (format[pos] - '0');
            ++pos;
        }
        return pos > start ? value : -1;
    };
    // With no repeat count there is one field per line. An explicit 0 is rejected below.
    int repeat = readNumber();
    if (repeat < 0) {
        repeat = 1;
    }
    const char letter = format[pos];
    if (letter != 'I' && letter != 'F' && letter != 'E' && letter != 'G' && letter != 'D') {
        unsupported();
    }
    ++pos;
    // ES and EN have a second letter, which is skipped here; the field width follows it.
    if (letter == 'E' && pos < format.size() && (format[pos] == 'S' || format[pos] == 'N')) {
        ++pos;
    }
    const int width = readNumber();
    if (width <= 0) {
        unsupported();
    }
    // The decimal count is optional. It is checked but not kept, because each field is converted
    // from its text.
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        if (readNumber() < 0) {
            unsupported();
        }
    }
    // After the width and decimals, only the closing parenthesis may remain. For example,
    // "(10G11.4)" gives repeat 10 and width 11 with pos on ')'. "(10G11.4,1X)" fails because pos
    // stops at the comma.
    if (pos != format.size() - 1 || repeat == 0) {
        unsupported();
    }
    return FixedFormat{repeat, width};
}

// Picks the integer or real field parser at compile time.
template <typename T>
T convert(const TextFile& in, std::string_view field, const std::string& what) {
    if constexpr (std::is_same_v<T, int>) {
        return integerField(in, field, what);
    } else {
        return realField(in, field, what);
    }
}

} // namespace

// file is where the values are read from. owned keeps an OPEN/CLOSE file alive until read returns
// and stays empty for INTERNAL and EXTERNAL.
struct ArrayReader::Source {
    TextFile* file = nullptr;
    std::unique_ptr<TextFile> owned;
};

ArrayReader::ArrayReader(std::filesystem::path workingDirectory,
                         std::map<int, std::string> dataFiles)
    : workingDirectory_(std::move(workingDirectory)), dataFiles_(std::move(dataFiles)) {}

ArrayReader::~ArrayReader() = default;

std::vector<double> ArrayReader::readReals(TextFile& in, int rows, int cols,
                                           const std::string& what) {
    return read<double>(in, rows, cols, what);
}

std::vector<int> ArrayReader::readIntegers(TextFile& in, int rows, int cols,
                                           const std::string& what) {
    return read<int>(in, rows, cols, what);
}

// The first request for a unit opens the file on its DATA line, relative to the working directory.
// Later requests return that same object.
TextFile& ArrayReader::externalUnit(const TextFile& in, int unit) {
    auto open = openUnits_.find(unit);
    if (open != openUnits_.end()) {
        return *open->second;
    }
    const auto file = dataFiles_.find(unit);
    if (file == dataFiles_.end()) {
        in.fail("EXTERNAL unit " + std::to_string(unit) + " has no DATA line in the name file");
    }
    auto text = std::make_unique<TextFile>(workingDirectory_ / file->second, file->second);
    // The reference is taken before the pointer moves into the map; the TextFile itself stays
    // where it is.
    TextFile& result = *text;
    openUnits_.emplace(unit, std::move(text));
    return result;
}

template <typename T>
std::vector<T> ArrayReader::read(TextFile& in, int rows, int cols, const std::string& what) {
    // The product is taken in size_t, so rows times cols is not limited by int.
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    const std::string_view control = in.nextLine("the array control line of " + what);
    const auto fields = splitFields(control);
    // An empty control line gives an empty keyword, which ends in unreadable below.
    const std::string keyword = fields.empty() ? std::string() : upperCase(fields[0]);
    auto unreadable = [&]() {
        in.fail("unreadable array control line for " + what + ": '" + std::string(control) + "'");
    };
    auto field = [&](std::size_t index) {
        if (index >= fields.size()) {
            unreadable();
        }
        return fields[index];
    };

    // A CONSTANT array reads no data lines and has no multiplier or format; its value in field 1
    // fills every cell.
    if (keyword == "CONSTANT") {
        return std::vector<T>(count, convert<T>(in, field(1), what));
    }
    Source source;
    // next is the index of the multiplier field. It is 1 for INTERNAL and 2 when a unit number or
    // file name comes before it.
    std::size_t next = 1;
    if (keyword == "INTERNAL") {
        source.file = &in;
    } else if (keyword == "EXTERNAL") {
        const auto unit = parseFortranInteger(field(1));
        if (!unit) {
            unreadable();
        }
        source.file = &externalUnit(in, static_cast<int>(*unit));
        next = 2;
    } else if (keyword == "OPEN/CLOSE") {
        const std::string name(field(1));
        source.owned = std::make_unique<TextFile>(workingDirectory_ / name, name);
        source.file = source.owned.get();
        next = 2;
    } else {
        unreadable();
    }
    // The multiplier is converted as T, so an integer array needs an integer multiplier.
    const T multiplier = convert<T>(in, field(next), what);
    // The format field follows the multiplier. When it is absent, parseFormat gives nullopt and
    // the rows are read in free format.
    const auto format = parseFormat(in, next + 1 < fields.size() ? fields[next + 1] : "");

    TextFile& data = *source.file;
    std::vector<T> values(count);
    for (int row = 0; row < rows; ++row) {
        // Row r starts at r * cols in the row-major vector.
        T* out = values.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(cols);
        // Only arrays with more than one row add a row number to messages, so a one-row array such
        // as DELR is named plainly.
        const std::string rowWhat = what + (rows > 1 ? " row " + std::to_string(row + 1) : "");
        if (!format) {
            readFreeFields(data, static_cast<std::size_t>(cols), rowWhat,
                           [&](std::string_view f, std::size_t index) {
                               out[index] = convert<T>(data, f, rowWhat);
                           });
            continue;
        }
        // Formatted read: every line supplies perLine fields, blanks (also past the end of a
        // short line) read as zero.
        int col = 0;
        while (col < cols) {
            if (data.atEnd()) {
                data.fail("too few values for " + rowWhat + ": expected " + std::to_string(cols) +
                          ", found " + std::to_string(col));
            }
            const std::string_view line = data.nextLine(rowWhat);
            for (int k = 0; k < format->perLine && col < cols; ++k, ++col) {
                // Field k of a line starts at k * width. With (10G11.4), field 3 (k = 3) starts at
                // character 33.
                const std::size_t start = static_cast<std::size_t>(k * format->width);
                const std::string text =
                    start < line.size()
                        ? trimmed(line.substr(start, static_cast<std::size_t>(format->width)))
                        : std::string();
                out[col] = text.empty() ? T{} : convert<T>(data, text, rowWhat);
            }
        }
    }
    // A multiplier of zero leaves the values as read instead of zeroing them.
    if (multiplier != T{}) {
        for (T& value : values) {
            value *= multiplier;
        }
    }
    return values;
}

} // namespace veldra::engine
