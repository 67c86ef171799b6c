/*
 * Splits list-directed input lines into fields and converts them to Fortran-style reals and
 * integers. A field that does not convert fails through the TextFile, naming the field and what it
 * was meant to be. FieldScanner walks one line and splitFields collects its fields. realField and
 * integerField parse and check one field. nextLineFields, readFreeReals and readFreeIntegers
 * combine these with reads of the next line.
 */
#include "engine/input/free_format.h"

#include "input/text_excerpt.h"
#include "model/number_parse.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace veldra::engine {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

} // namespace

// A comma right after a field is consumed with that field, so a leading or doubled comma yields an
// empty field: "1,,2" gives "1", "" and "2".
std::optional<std::string_view> FieldScanner::next() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) {
        ++pos_;
    }
    if (pos_ >= line_.size()) {
        return std::nullopt;
    }
    // A quoted field runs to the closing quote, or to the end of the line when there is none. Only
    // a comma directly after the quote is consumed, so "'a b' , 3" gives "a b", "" and "3".
    if (line_[pos_] == '\'') {
        const std::size_t close = line_.find('\'', pos_ + 1);
        const std::size_t end = close == std::string_view::npos ? line_.size() : close;
        const std::string_view field = line_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end == line_.size() ? end : end + 1;
        if (pos_ < line_.size() && line_[pos_] == ',') {
            ++pos_;
        }
        return field;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !isSeparator(line_[pos_])) {
        ++pos_;
    }
    const std::string_view field = line_.substr(start, pos_ - start);
    // One comma (with blanks around it) separates two fields.
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) {
        ++pos_;
    }
    if (pos_ < line_.size() && line_[pos_] == ',') {
        ++pos_;
    }
    return field;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    FieldScanner scanner(line);
    // Stops at the first missing field, which only happens at the end of the line.
    while (const auto field = scanner.next()) {
        fields.push_back(*field);
    }
    return fields;
}

std::optional<double> parseFortranReal(std::string_view field) {
    // D exponents are rewritten as E in a 64-byte copy, so "1.5D3" parses as 1500. A field with a
    // D that is 64 characters or longer is refused.
    if (field.find_first_of("dD") != std::string_view::npos) {
        std::array<char, 64> buffer{};
        if (field.size() >= buffer.size()) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < field.size(); ++i) {
            buffer[i] = (field[i] == 'd' || field[i] == 'D') ? 'E' : field[i];
        }
        return parseWholeNumber(std::string_view(buffer.data(), field.size()));
    }
    return parseWholeNumber(field);
}

std::optional<long> parseFortranInteger(std::string_view field) {
    // std::from_chars does not accept a leading '+', so it is stripped first.
    if (!field.empty() && field[0] == '+') {
        field.remove_prefix(1);
    }
    long value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // An empty field or trailing characters are refused, so both "" and "12a" yield nothing.
    if (result.ec != std::errc() || result.ptr != field.data() + field.size() || field.empty()) {
        return std::nullopt;
    }
    return value;
}

// Only ASCII a to z are changed.
std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

double realField(const TextFile& in, std::string_view field, std::string_view what) {
    const auto value = parseFortranReal(field);
    if (!value) {
        in.fail("'" + excerpt(field) + "' is not a number (" + std::string(what) + ")");
    }
    // A field that parses but is infinite or NaN is refused.
    if (!std::isfinite(*value)) {
        in.fail("'" + excerpt(field) + "' is not a finite number (" + std::string(what) + ")");
    }
    return *value;
}

int integerField(const TextFile& in, std::string_view field, std::string_view what) {
    const auto value = parseFortranInteger(field);
    // A value that fits long but not int is reported the same way as one that is not an integer at
    // all.
    if (!value || *value < INT_MIN || *value > INT_MAX) {
        in.fail("'" + excerpt(field) + "' is not an integer (" + std::string(what) + ")");
    }
    return static_cast<int>(*value);
}

std::vector<std::string_view> nextLineFields(TextFile& in, std::string_view what,
                                             std::size_t minimum) {
    // Only the minimum count is checked; any extra fields are returned as well.
    auto fields = splitFields(in.nextLine(what));
    if (fields.size() < minimum) {
        in.fail("too few values for " + std::string(what) + ": expected " +
                std::to_string(minimum) + ", found " + std::to_string(fields.size()));
    }
    return fields;
}

std::vector<double> readFreeReals(TextFile& in, std::size_t count, std::string_view what) {
    std::vector<double> values(count);
    // values is sized to count up front, and each field is written at its index.
    readFreeFields(in, count, what, [&](std::string_view field, std::size_t index) {
        values[index] = realField(in, field, what);
    });
    return values;
}

std::vector<int> readFreeIntegers(TextFile& in, std::size_t count, std::string_view what) {
    std::vector<int> values(count);
    readFreeFields(in, count, what, [&](std::string_view field, std::size_t index) {
        values[index] = integerField(in, field, what);
    });
    return values;
}

} // namespace veldra::engine
