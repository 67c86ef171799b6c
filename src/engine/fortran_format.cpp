/*
 * Writes doubles in the layout of the Fortran E, F and G edit descriptors and parses real formats
 * such as (10G12.4) into a RealFormat. roundSignificant takes decimal rounding from std::to_chars,
 * and exponentForm rearranges its digits into the 0.ddd mantissa with an exponent. G picks fixed
 * or exponent form from the rounded decimal exponent. Every field is right-aligned, and a text
 * wider than its field is replaced by asterisks.
 */
#include "engine/fortran_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace veldra::engine {

namespace {

void appendRightAligned(std::string& out, const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    // An overflowing field becomes width asterisks, as Fortran prints it.
    if (text.size() > w) {
        out.append(w, '*');
        return;
    }
    out.append(w - text.size(), ' ');
    out += text;
}

// Rounds |value| to `digits` significant digits: the digits and the decimal exponent X of
// d.ddd x 10^X.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

Rounded roundSignificant(double magnitude, int digits) {
    // std::to_chars rounds the exact binary value correctly, like gfortran, and fast.
    char buffer[64];
    // A scientific precision of digits − 1 gives exactly `digits` significant digits. Example:
    // 1234.5 with 3 digits gives "1.23e+03", so the digits are "123" and the exponent is 3. One
    // byte is kept free for the terminator.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude,
                                      std::chars_format::scientific, digits - 1);
    *result.ptr = '\0';
    Rounded rounded;
    for (const char* p = buffer; *p && *p != 'e'; ++p) {
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            rounded.digits += *p;
        }
    }
    const char* e = std::strchr(buffer, 'e');
    rounded.exponent = e ? std::atoi(e + 1) : 0;
    return rounded;
}

std::string exponentForm(double value, int digits) {
    const Rounded rounded = roundSignificant(std::fabs(value), digits);
    // The 0.ddd mantissa puts the exponent one above the scientific one. Example: 1234.5 with 3
    // digits gives "0.123E+04". Zero becomes "0.000E+00" for 3 digits, without a sign.
    const int exponent = value == 0.0 ? 0 : rounded.exponent + 1;
    std::string text = std::signbit(value) && value != 0.0 ? "-0." : "0.";
    text += value == 0.0 ? std::string(static_cast<std::size_t>(digits), '0') : rounded.digits;
    char buffer[16];
    if (std::abs(exponent) <= 99) {
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
    } else {
        // An exponent beyond two digits takes three digits and drops the E, as in "0.100+101".
        std::snprintf(buffer, sizeof buffer, "%c%03d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
    }
    return text + buffer;
}

std::string fixedForm(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // With no decimals a point is still written, so 3 becomes "3.".
    if (decimals == 0) {
        text += '.';
    }
    return text;
}

} // namespace

std::optional<RealFormat> parseRealFormat(std::string_view text) {
    std::string format;
    for (char c : text) {
        if (c != ' ') {
            format += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // Blanks are removed and letters uppercased first. Example: "( 10g12.4 )" yields 10 per line,
    // G, width 12 and 4 digits.
    if (format.size() < 4 || format.front() != '(' || format.back() != ')') {
        return std::nullopt;
    }
    RealFormat result;
    char letter = 0;
    int consumed = 0;
    // %n records how much was matched, so trailing text makes the match fail. Without a repeat
    // count, one value per line is assumed.
    if (std::sscanf(format.c_str(), "(%d%c%d.%d)%n", &result.perLine, &letter, &result.width,
                    &result.digits, &consumed) != 4 ||
        static_cast<std::size_t>(consumed) != format.size()) {
        result.perLine = 1;
        consumed = 0;
        if (std::sscanf(format.c_str(), "(%c%d.%d)%n", &letter, &result.width, &result.digits,
                        &consumed) != 3 ||
            static_cast<std::size_t>(consumed) != format.size()) {
            return std::nullopt;
        }
    }
    if ((letter != 'G' && letter != 'E' && letter != 'F') || result.perLine < 1 ||
        result.width < 1 || result.digits < 0 || (letter != 'F' && result.digits < 1)) {
        return std::nullopt;
    }
    result.letter = letter;
    return result;
}

void appendFortranE(std::string& out, double value, int width, int digits) {
    appendRightAligned(out, exponentForm(value, digits), width);
}

void appendFortranF(std::string& out, double value, int width, int digits) {
    appendRightAligned(out, fixedForm(value, digits), width);
}

void appendFortranG(std::string& out, double value, int width, int digits) {
    const int fixedWidth = width - 4;
    if (value == 0.0) {
        appendRightAligned(out, fixedForm(0.0, digits - 1), fixedWidth);
        out.append(4, ' ');
        return;
    }
    const Rounded rounded = roundSignificant(std::fabs(value), digits);
    // A rounded exponent from −1 to digits − 1 is written as fixed with digits − (exponent + 1)
    // decimals in width − 4 columns, then four blanks. Example: 12.5 with 4 digits gives exponent
    // 1, so "12.50".
    if (rounded.exponent >= -1 && rounded.exponent <= digits - 1) {
        const int decimals = digits - (rounded.exponent + 1);
        appendRightAligned(out, fixedForm(value, decimals), fixedWidth);
        out.append(4, ' ');
        return;
    }
    appendRightAligned(out, exponentForm(value, digits), width);
}

void appendFortran(std::string& out, double value, const RealFormat& format) {
    switch (format.letter) {
    case 'E':
        appendFortranE(out, value, format.width, format.digits);
        break;
    case 'F':
        appendFortranF(out, value, format.width, format.digits);
        break;
    // parseRealFormat yields only G, E or F, so this branch handles G.
    default:
        appendFortranG(out, value, format.width, format.digits);
        break;
    }
}

} // namespace veldra::engine
