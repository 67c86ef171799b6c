#include "model/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace veldra {

namespace {

constexpr int kSignificantDigits = 6;

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kSmallShift = 17;

// "00" to "99": two digits per division instead of one.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* writeGExact(char* first, double value) {
    return std::to_chars(first, first + kMaxGLength, value, std::chars_format::general,
                         kSignificantDigits)
        .ptr;
}

char* writeExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    exponent = std::abs(exponent);
    if (exponent >= 100) {
        *out++ = static_cast<char>('0' + exponent / 100);
        exponent %= 100;
    }
    *out++ = static_cast<char>('0' + exponent / 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

// Estimate of the decimal exponent e with 10^e <= magnitude < 10^(e+1); the caller checks it.
int decimalExponentEstimate(double magnitude) {
    const bool small = magnitude < 1.0;
    const double scaled = small ? magnitude * kPow10[kSmallShift] : magnitude;
    const int index =
        static_cast<int>(std::upper_bound(kPow10.begin(), kPow10.end(), scaled) - kPow10.begin());
    return index - 1 - (small ? kSmallShift : 0);
}

// Rounds `magnitude` to six significant digits: the digits as an integer in [100000, 999999]
// and the decimal exponent of the first digit. Gives false where one rounded multiplication
// cannot decide the rounding for certain (near a tie, outside the range of exact powers of
// ten); the exact conversion then takes over.
bool roundToSixDigits(double magnitude, std::uint32_t& digits, int& exponent) {
    if (!(magnitude >= 1e-17 && magnitude < 1e22)) {
        return false;
    }
    exponent = decimalExponentEstimate(magnitude);
    const int shift = kSignificantDigits - 1 - exponent;
    // One multiplication or division by an exact power: error at most half a unit in the
    // last place, about 1e-10 for a number below 1e6.
    const double scaled = shift >= 0 ? magnitude * kPow10[static_cast<std::size_t>(shift)]
                                     : magnitude / kPow10[static_cast<std::size_t>(-shift)];
    if (!(scaled >= 1e5 && scaled < 1e6)) {
        return false;
    }
    digits = static_cast<std::uint32_t>(scaled);
    const double fraction = scaled - digits;
    if (std::abs(fraction - 0.5) < 1e-7) {
        return false;
    }
    if (fraction > 0.5 && ++digits == 1000000) {
        digits = 100000;
        ++exponent;
    }
    return true;
}

// printf's "%g" layout of six significant digits: fixed notation for exponents -4 to 5,
// otherwise d.ddddde+XX; trailing zeros and a trailing point removed.
char* writeSixDigits(char* out, std::uint32_t digits, int exponent) {
    char text[kSignificantDigits];
    for (int i = kSignificantDigits - 2; i >= 0; i -= 2) {
        const std::uint32_t pair = digits % 100;
        digits /= 100;
        text[i] = kDigitPairs[2 * pair];
        text[i + 1] = kDigitPairs[2 * pair + 1];
    }
    int length = kSignificantDigits;
    while (length > 1 && text[length - 1] == '0') {
        --length;
    }
    if (exponent < -4 || exponent >= kSignificantDigits) {
        *out++ = text[0];
        if (length > 1) {
            *out++ = '.';
            out = std::copy(text + 1, text + length, out);
        }
        return writeExponent(out, exponent);
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy(text, text + length, out);
    }
    const int integerDigits = exponent + 1;
    out = std::copy(text, text + integerDigits, out);
    if (length > integerDigits) {
        *out++ = '.';
        out = std::copy(text + integerDigits, text + length, out);
    }
    return out;
}

} // namespace

char* writeG(char* first, double value) {
    std::uint32_t digits = 0;
    int exponent = 0;
    if (!roundToSixDigits(std::abs(value), digits, exponent)) {
        return writeGExact(first, value);
    }
    if (value < 0) {
        *first++ = '-';
    }
    return writeSixDigits(first, digits, exponent);
}

void appendG(std::string& out, double value) {
    std::array<char, kMaxGLength> buffer;
    out.append(buffer.data(), writeG(buffer.data(), value));
}

std::string formatG(double value) {
    std::string text;
    appendG(text, value);
    return text;
}

void appendInteger(std::string& out, long value) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string formatInteger(long value) {
    std::string text;
    appendInteger(text, value);
    return text;
}

std::string formatExact(double value) {
    std::string text = formatG(value);
    double readBack = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), readBack);
    if (parsed.ec == std::errc() && readBack == value) {
        return text;
    }
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void appendSignificant(std::string& out, double value, int digits) {
    // Rounded in decimal by printing the digits, then written in the shortest form.
    std::array<char, 64> buffer;
    char* const end = buffer.data() + buffer.size();
    const auto rounded =
        std::to_chars(buffer.data(), end, value, std::chars_format::scientific, digits - 1);
    double roundedValue = 0.0;
    std::from_chars(buffer.data(), rounded.ptr, roundedValue);
    if (roundedValue == 0.0) {
        roundedValue = 0.0; // no "-0"
    }
    out.append(buffer.data(), std::to_chars(buffer.data(), end, roundedValue).ptr);
}

} // namespace veldra
