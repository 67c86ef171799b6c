/*
 * Reads a MODFLOW array of int, float or double values from the text input. read takes the control
 * line from the current file and picks the data source: the same file, an EXTERNAL unit kept open
 * in openUnits_, or an OPEN/CLOSE file opened for this array alone. Because EXTERNAL units stay
 * open, consecutive arrays on one unit continue where the last one stopped. Each model row is then
 * read in free format or in the fixed format that parseFormat decodes. The control line's
 * multiplier is applied last, after every row is read.
 */
#include "engine/input/array_reader.h"

#include "engine/input/fortran_format.h"
#include "engine/input/free_format.h"
#include "engine/input/input_error.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>

namespace veldra::engine {

namespace {

// Where reading a format number stops counting: past every limit a format is checked against.
constexpr long long kTooLarge = 1LL << 40;

// A Fortran edit descriptor such as (10G11.4) or (25I3): `perLine` fields of `width` characters.
struct FixedFormat {
    int perLine = 0;
    int width = 0;
};

std::string trimmed(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    // Characters are cast to unsigned char because std::isspace on a negative char is undefined.
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return std::string(text.substr(start, end - start));
}

// Parses "(FREE)" (nothing) or "(nXw[.d])" with X one of I F E G D ES EN; fails otherwise, and
// for a repeat count or width that no line could hold.
std::optional<FixedFormat> parseFormat(const TextFile& in, std::string_view text) {
    const std::string format = upperCase(trimmed(text));
    if (format.empty() || format == "(FREE)" || format == "FREE") {
        return std::nullopt;
    }
    if (format == "(BINARY)" || format == "BINARY") {
        in.fail("binary arrays are not supported");
    }
    std::size_t pos = 0;
    auto unsupported = [&]() { in.fail("unsupported array format '" + excerpt(text) + "'"); };
    if (format.size() < 3 || format.front() != '(' || format.back() != ')') {
        unsupported();
    }
    pos = 1;
    // A run of digits: its value, or -1 when there is none. Values past kMaxFieldWidth are
    // refused by the caller, so the count stops growing there instead of overflowing.
    auto readNumber = [&]() -> long long {
        long long value = 0;
        const std::size_t start = pos;
        while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) {
            value = std::min(value * 10 + (format[pos] - '0'), kTooLarge);
            ++pos;
        }
        return pos > start ? value : -1;
    };
    auto tooLarge = [&](const char* name, std::size_t start, std::size_t end, long long limit) {
        in.fail("the " + std::string(name) + " " + excerpt(format.substr(start, end - start)) +
                " in array format '" + excerpt(text) + "' is larger than " + std::to_string(limit));
    };
    // After upper-casing, '(10g11.4)' gives repeat 10, letter G and width 11; the '.4' is read and
    // discarded, only ')' remains, and the result is 10 fields of 11 characters. '(I3)' has no
    // repeat and reads as 1 field of 3.
    std::size_t start = pos;
    long long repeat = readNumber();
    if (repeat > INT_MAX) {
        tooLarge("repeat count", start, pos, INT_MAX);
    }
    if (repeat < 0) {
        repeat = 1;
    }
    const char letter = format[pos];
    if (letter != 'I' && letter != 'F' && letter != 'E' && letter != 'G' && letter != 'D') {
        unsupported();
    }
    ++pos;
    // ES and EN are accepted as E; only the width matters for reading.
    if (letter == 'E' && pos < format.size() && (format[pos] == 'S' || format[pos] == 'N')) {
        ++pos;
    }
    start = pos;
    const long long width = readNumber();
    if (width <= 0) {
        unsupported();
    }
    if (width > kMaxFieldWidth) {
        tooLarge("field width", start, pos, kMaxFieldWidth);
    }
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        if (readNumber() < 0) {
            unsupported();
        }
    }
    // Anything left before the closing parenthesis, such as the second descriptor in '(10I3,2X)',
    // is refused, as is an explicit repeat of 0.
    if (pos != format.size() - 1 || repeat == 0) {
        unsupported();
    }
    return FixedFormat{static_cast<int>(repeat), static_cast<int>(width)};
}

template <typename T>
T convert(const TextFile& in, std::string_view field, const std::string& what) {
    if constexpr (std::is_same_v<T, int>) {
        return integerField(in, field, what);
    } else if constexpr (std::is_same_v<T, float>) {
        // The value is read as double and checked against float's range before narrowing, so an
        // out-of-range value is an error rather than a converted number.
        const double value = realField(in, field, what);
        if (std::fabs(value) > std::numeric_limits<float>::max()) {
            in.fail("'" + excerpt(field) + "' is beyond single precision, about 3.4E+38 (" + what +
                    ")");
        }
        return static_cast<float>(value);
    } else {
        return realField(in, field, what);
    }
}

// Multiplies every value by the control line's constant; a product that int cannot hold or that
// is not finite is an input error naming the control line.
template <typename T>
void applyMultiplier(const TextFile& in, int controlLine, std::vector<T>& values, T multiplier,
                     const std::string& what) {
    for (T& value : values) {
        T product{};
        bool fits = true;
        if constexpr (std::is_same_v<T, int>) {
            // __builtin_mul_overflow reports whether the true product fits in int: 2000000 times
            // 2000 is 4e9, past INT_MAX, and fails. For reals, an infinite or NaN product fails.
            fits = !__builtin_mul_overflow(value, multiplier, &product);
        } else {
            product = value * multiplier;
            fits = std::isfinite(product);
        }
        if (!fits) {
            std::ostringstream problem;
            problem << "the multiplier " << multiplier << " of " << what << " times the value "
                    << value << " is "
                    << (std::is_same_v<T, int> ? "too large for an integer"
                                               : "not a finite number");
            // The error names the control line holding the multiplier, not the data line where the
            // value was read.
            throw InputError(in.name(), controlLine, problem.str());
        }
        value = product;
    }
}

} // namespace

// owned keeps an OPEN/CLOSE file alive for one read and releases it when the Source goes out of
// scope; file points at whichever file supplies the data.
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

std::vector<float> ArrayReader::readSingles(TextFile& in, int rows, int cols,
                                            const std::string& what) {
    return read<float>(in, rows, cols, what);
}

std::vector<int> ArrayReader::readIntegers(TextFile& in, int rows, int cols,
                                           const std::string& what) {
    return read<int>(in, rows, cols, what);
}

TextFile& ArrayReader::externalUnit(const TextFile& in, int unit) {
    // An open unit is returned as it is, so a second array on the same unit reads on from where
    // the first ended instead of reopening the file.
    auto open = openUnits_.find(unit);
    if (open != openUnits_.end()) {
        return *open->second;
    }
    const auto file = dataFiles_.find(unit);
    if (file == dataFiles_.end()) {
        in.fail("EXTERNAL unit " + std::to_string(unit) + " has no DATA line in the name file");
    }
    // The reference stays valid after emplace because the map takes over the unique_ptr, and the
    // TextFile itself does not move.
    auto text = std::make_unique<TextFile>(workingDirectory_ / file->second, file->second);
    TextFile& result = *text;
    openUnits_.emplace(unit, std::move(text));
    return result;
}

template <typename T>
std::vector<T> ArrayReader::read(TextFile& in, int rows, int cols, const std::string& what) {
    // The product is taken in size_t, so large row and column counts do not overflow int.
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    const std::string_view control = in.nextLine("the array control line of " + what);
    // The control line's number is taken now, before data reads advance the file, so the
    // multiplier error can name it.
    const int controlLine = in.lineNumber();
    const auto fields = splitFields(control);
    const std::string keyword = fields.empty() ? std::string() : upperCase(fields[0]);
    auto unreadable = [&]() {
        in.fail("unreadable array control line for " + what + ": '" + excerpt(control) + "'");
    };
    auto field = [&](std::size_t index) {
        if (index >= fields.size()) {
            unreadable();
        }
        return fields[index];
    };

    if (keyword == "CONSTANT") {
        // A CONSTANT fills every cell with its one value and returns before the multiplier step,
        // so no multiplier applies.
        return std::vector<T>(count, convert<T>(in, field(1), what));
    }
    Source source;
    // next indexes the multiplier field: 1 after INTERNAL, 2 after a unit or file name. For
    // 'OPEN/CLOSE k.dat 1.0 (10G11.4)' the multiplier is field 2 and the format field 3; a missing
    // format means free format.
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
    const T multiplier = convert<T>(in, field(next), what);
    const auto format = parseFormat(in, next + 1 < fields.size() ? fields[next + 1] : "");

    TextFile& data = *source.file;
    std::vector<T> values(count);
    for (int row = 0; row < rows; ++row) {
        T* out = values.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(cols);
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
            // A line yields at most perLine fields and stops early at the row's end, so each row
            // starts on a new line. With width 11, field k = 2 takes characters 22 to 32; a blank
            // field, or one past a short line's end, reads as zero.
            for (int k = 0; k < format->perLine && col < cols; ++k, ++col) {
                const std::size_t start =
                    static_cast<std::size_t>(k) * static_cast<std::size_t>(format->width);
                const std::string text =
                    start < line.size()
                        ? trimmed(line.substr(start, static_cast<std::size_t>(format->width)))
                        : std::string();
                out[col] = text.empty() ? T{} : convert<T>(data, text, rowWhat);
            }
        }
    }
    // A multiplier of 0 leaves the values as read.
    if (multiplier != T{}) {
        applyMultiplier(in, controlLine, values, multiplier, what);
    }
    return values;
}

} // namespace veldra::engine
