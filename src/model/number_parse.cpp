/*
 * Reads decimal numbers from text without depending on the locale. parseNumberPrefix checks how
 * the number starts and hands the digits to fast_float. parseLeadingDouble (after skipping blanks)
 * and parseWholeNumber (which needs every character used) build on it. parseLeadingInteger takes
 * its own path through std::from_chars; like parseLeadingDouble, it gives 0 for text that does not
 * begin with a number.
 */
#include "model/number_parse.h"

#include <charconv>
#include <cmath>

#include <fast_float/fast_float.h>

namespace veldra {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    return text.substr(start);
}

} // namespace

std::optional<ParsedNumber> parseNumberPrefix(std::string_view text) {
    std::size_t start = 0;
    bool negative = false;
    // The sign is taken here and applied at the end, so the reported length counts it: "-2.5x"
    // gives -2.5 with length 4.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    // from_chars would also take "inf", "nan" and hexadecimal forms: allow only a digit or a
    // point followed by a digit to begin the number.
    const std::string_view body = text.substr(start);
    const bool beginsNumber =
        !body.empty() &&
        (isDigit(body[0]) || (body[0] == '.' && body.size() > 1 && isDigit(body[1])));
    if (!beginsNumber) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto result = fast_float::from_chars(body.data(), body.data() + body.size(), value);
    const std::size_t consumed = static_cast<std::size_t>(result.ptr - body.data());
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double's range: a large exponent overflows to infinity, a small one to zero.
        const std::size_t exponent = body.substr(0, consumed).find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < consumed &&
                          body[exponent + 1] == '-';
        // For example "1e400" gives HUGE_VAL and "1e-400" gives 0.0. The sign taken at the start
        // still applies, so "-1e400" gives minus infinity.
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return ParsedNumber{negative ? -value : value, start + consumed};
}

double parseLeadingDouble(std::string_view text) {
    const auto number = parseNumberPrefix(skipBlanks(text));
    return number ? number->value : 0.0;
}

long parseLeadingInteger(std::string_view text) {
    text = skipBlanks(text);
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    long value = 0;
    const auto body = text.substr(start);
    // from_chars would take a second sign ("+-3", "--3").
    if (body.empty() || !isDigit(body[0])) {
        return 0;
    }
    // from_chars stops at the first non-digit, so "480.0" gives 480. A value outside long's range
    // sets an error code and so gives 0.
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

std::optional<double> parseWholeNumber(std::string_view text) {
    const auto number = parseNumberPrefix(text);
    // Any leftover character, such as the trailing blank in "12 ", means the text is not one
    // number.
    if (!number || number->length != text.size()) {
        return std::nullopt;
    }
    return number->value;
}

} // namespace veldra
