#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldra::engine {

// An output edit descriptor: `perLine` fields per line, each `letter` (G, E or F) `width`.`digits`.
struct RealFormat {
    int perLine = 10;
    char letter = 'G';
    int width = 11;
    int digits = 4;
};

// The widest field a format may give, for reading and for writing. A double never needs more
// (its fixed form with three hundred decimals fits), and lines stay within reach of memory.
inline constexpr int kMaxFieldWidth = 1000;

// Parses "(10G11.4)", "(5E15.7)", "(8F10.3)" and the like; nothing for anything else. A repeat
// count beyond int, a width beyond kMaxFieldWidth or more digits than that are refused too;
// `problem`, when given, then says which number is wrong.
std::optional<RealFormat> parseRealFormat(std::string_view text, std::string* problem = nullptr);

// Appends `value` in Fortran Gw.d form as gfortran writes it: after rounding to d significant
// digits, magnitudes from 0.1 to below 10^d (and zero) in fixed form in w-4 characters followed by
// 4 blanks, everything else as 0.ddddE+ee right-aligned in w characters. As in every form here,
// a value that does not fit its field is written as asterisks.
void appendFortranG(std::string& out, double value, int width, int digits);
// Fortran Ew.d: 0.ddddE+ee right-aligned in w characters.
void appendFortranE(std::string& out, double value, int width, int digits);
// Fortran Fw.d.
void appendFortranF(std::string& out, double value, int width, int digits);

void appendFortran(std::string& out, double value, const RealFormat& format);

} // namespace veldra::engine
