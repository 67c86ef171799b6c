#pragma once

#include <optional>
#include <string_view>

namespace veldra {

// Reads the longest leading decimal number of `text` after leading blanks and tabs: an
// optional sign, digits with an optional point, an optional exponent. Gives 0 when the text
// does not begin with a number. Independent of the locale.
double parseLeadingDouble(std::string_view text);

// The same for an integer: optional sign and decimal digits ("480.0" gives 480).
long parseLeadingInteger(std::string_view text);

// Reads a number from the start of `text` (no blanks skipped) and reports how many characters
// it took; nothing when the text does not start with a number. "inf" and "nan" are not numbers.
struct ParsedNumber {
    double value;
    std::size_t length;
};
std::optional<ParsedNumber> parseNumberPrefix(std::string_view text);

// The whole of `text` is one number (no blanks around it).
std::optional<double> parseWholeNumber(std::string_view text);

} // namespace veldra
