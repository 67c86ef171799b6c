/*
 * Writes doubles the way Fortran E, F and G edit descriptors print them, and parses format strings
 * such as "(10G11.4)" into a RealFormat. std::to_chars does all rounding: roundSignificant splits
 * its scientific output into digits and exponent, exponentForm and fixedForm build the text, and
 * appendRightAligned pads the text into its field or fills the field with asterisks. appendFortran
 * dispatches on the format letter, and any letter other than E or F goes to G.
 */
#include "engine/input/fortran_format.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace veldra::engine {

namespace {

// Text longer than the field becomes a row of asterisks as wide as the field, so "123.45" in a
// width of 5 gives "*****".
void appendRightAligned(std::string& out, const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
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

// For example, 1234.56 with 4 digits prints as "1.235e+03", which gives digits "1235" and exponent
// 3. The buffer leaves room for the point and the exponent beyond the digits.
Rounded roundSignificant(double magnitude, int digits) {
    // std::to_chars rounds the exact binary value correctly, like gfortran, and fast.
    std::string buffer(static_cast<std::size_t>(digits) + 32, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, digits - 1);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    Rounded rounded;
    const std::size_t e = buffer.find('e');
    for (std::size_t i = 0; i < buffer.size() && i != e; ++i) {
        if (std::isdigit(static_cast<unsigned char>(buffer[i]))) {
            rounded.digits += buffer[i];
        }
    }
    // The exponent is the integer after 'e', or 0 if to_chars wrote no exponent.
    rounded.exponent = e == std::string::npos ? 0 : std::atoi(buffer.c_str() + e + 1);
    return rounded;
}

// Fortran puts all digits after "0.", so the exponent is one higher than in scientific form:
// 1234.56 with 4 digits becomes "0.1235E+04". Zero, negative zero included, is written unsigned as
// d zeros with exponent +00, as in "0.0000E+00".
std::string exponentForm(double value, int digits) {
    const Rounded rounded = roundSignificant(std::fabs(value), digits);
    const int exponent = value == 0.0 ? 0 : rounded.exponent + 1;
    std::string text = std::signbit(value) && value != 0.0 ? "-0." : "0.";
    text += value == 0.0 ? std::string(static_cast<std::size_t>(digits), '0') : rounded.digits;
    char buffer[16];
    // An exponent beyond 99 drops the E to make room for a third digit, so 1e150 with 4 digits
    // becomes "0.1000+151".
    if (std::abs(exponent) <= 99) {
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
    } else {
        std::snprintf(buffer, sizeof buffer, "%c%03d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
    }
    return text + buffer;
}

// With 0 decimals a point is appended, so 12.6 becomes "13.".
std::string fixedForm(double value, int decimals) {
    // Room for the 309 integer digits of the largest double, the sign, the point and every
    // decimal asked for.
    std::string text(static_cast<std::size_t>(decimals) + 320, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (decimals == 0) {
        text += '.';
    }
    return text;
}

// Reads the decimal number at `pos` (advancing it); nothing when there is none, and `tooLarge`
// when it exceeds `limit`.
std::optional<long long> readFormatNumber(const std::string& format, std::size_t& pos,
                                          long long limit, bool& tooLarge) {
    // Once value passes the limit it is pinned at limit + 1, so further digits cannot overflow,
    // while tooLarge records the refusal.
    const std::size_t start = pos;
    long long value = 0;
    while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) {
        value = value * 10 + (format[pos] - '0');
        if (value > limit) {
            tooLarge = true;
            value = limit + 1; // keeps counting from overflowing
        }
        ++pos;
    }
    if (pos == start) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<RealFormat> parseRealFormat(std::string_view text, std::string* problem) {
    std::string format;
    for (char c : text) {
        if (c != ' ') {
            format += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // Blanks have already been removed and letters upper-cased, so "( 10 g 11.4 )" parses like
    // "(10G11.4)". At least four characters keeps the read of format[pos] just below inside the
    // string.
    if (format.size() < 4 || format.front() != '(' || format.back() != ')') {
        return std::nullopt;
    }
    std::size_t pos = 1;
    // The error message quotes the digits just read, from start to the current pos.
    auto refuse = [&](const std::string& what, std::size_t start, long long limit) {
        if (problem) {
            *problem = "the " + what + " " + format.substr(start, pos - start) +
                       " is larger than " + std::to_string(limit);
        }
        return std::nullopt;
    };
    RealFormat result;
    bool tooLarge = false;
    std::size_t start = pos;
    const auto repeat = readFormatNumber(format, pos, INT_MAX, tooLarge);
    if (tooLarge) {
        return refuse("repeat count", start, INT_MAX);
    }
    // A missing repeat count means one field per line.
    result.perLine = repeat ? static_cast<int>(*repeat) : 1;
    // Any character is taken as the letter here; it is checked against G, E and F only at the end.
    const char letter = format[pos++];
    start = pos;
    const auto width = readFormatNumber(format, pos, kMaxFieldWidth, tooLarge);
    if (tooLarge) {
        return refuse("field width", start, kMaxFieldWidth);
    }
    // The width is required and must be followed by '.'.
    if (!width || pos >= format.size() || format[pos] != '.') {
        return std::nullopt;
    }
    start = ++pos;
    const auto digits = readFormatNumber(format, pos, kMaxFieldWidth, tooLarge);
    if (tooLarge) {
        return refuse("number of digits", start, kMaxFieldWidth);
    }
    // The digits must be followed directly by the closing parenthesis and nothing else.
    if (!digits || pos != format.size() - 1) {
        return std::nullopt;
    }
    result.width = static_cast<int>(*width);
    result.digits = static_cast<int>(*digits);
    // F may have 0 digits (as in F8.0); E and G need at least 1. A repeat count or width of 0 is
    // refused.
    if ((letter != 'G' && letter != 'E' && letter != 'F') || result.perLine < 1 ||
        result.width < 1 || (letter != 'F' && result.digits < 1)) {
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
    // G puts its fixed form in w - 4 columns followed by four blanks, so G11.4 leaves 7 columns
    // for the number.
    const int fixedWidth = width - 4;
    if (fixedWidth < 1) {
        // Not even the fixed form's blanks fit.
        out.append(static_cast<std::size_t>(width), '*');
        return;
    }
    // Zero is written fixed with d - 1 decimals, so G11.4 gives "0.000" right-aligned in 7
    // columns, then 4 blanks.
    if (value == 0.0) {
        appendRightAligned(out, fixedForm(0.0, digits - 1), fixedWidth);
        out.append(4, ' ');
        return;
    }
    const Rounded rounded = roundSignificant(std::fabs(value), digits);
    // The choice uses the exponent after rounding. For 123.456 with 4 digits the exponent is 2,
    // giving 1 decimal: "123.5". For 0.1234 the exponent is -1, giving 4 decimals: "0.1234". For
    // 9999.7 the value rounds to 1.000e+04, exponent 4 exceeds 3, and the E form "0.1000E+05" is
    // used.
    if (rounded.exponent >= -1 && rounded.exponent <= digits - 1) {
        const int decimals = digits - (rounded.exponent + 1);
        appendRightAligned(out, fixedForm(value, decimals), fixedWidth);
        out.append(4, ' ');
        return;
    }
    // The E form uses the full width w, not w - 4.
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
    default:
        appendFortranG(out, value, format.width, format.digits);
        break;
    }
}

} // namespace veldra::engine
