#pragma once

#include <string>

namespace veldra {

// Appends `value` as printf's "%g" writes it in the C locale: six significant digits,
// trailing zeros removed, exponent form below 1e-4 and from 1e6 on (2.592e+06).
void appendG(std::string& out, double value);
std::string formatG(double value);

// Room that writeG needs at most ("-2.22507e-308").
inline constexpr int kMaxGLength = 16;
// Writes `value` as appendG does into [first, first + kMaxGLength); returns the end.
char* writeG(char* first, double value);

// Appends `value` as printf's "%ld" writes it.
void appendInteger(std::string& out, long value);
std::string formatInteger(long value);

// The "%g" form when it reads back as the same number, otherwise the shortest form that
// does (500000 -> "500000", 3456789.5 -> "3456789.5"). For map coordinates and cell sizes.
std::string formatExact(double value);

// Appends `value` rounded to `digits` significant digits, in the shortest form that reads back
// as the rounded number (147.6377 with 4 digits -> "147.6", 52 -> "52", 12346 -> "12350").
// For values that hold no more digits than that, such as heads MODFLOW saved with 10G11.4.
void appendSignificant(std::string& out, double value, int digits);

} // namespace veldra
