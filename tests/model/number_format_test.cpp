/*
 * Checks the number writers against the C library. formatG and writeG must give exactly what
 * printf's %g gives for a fixed table, random values, random bit patterns, rounding ties and
 * values beside powers of ten. formatInteger must match %ld. formatExact must write map
 * coordinates with every digit needed to read them back. appendSignificant rounds to a given
 * number of significant digits and writes the shortest form. printfG is the reference for every %g
 * comparison, so any difference from the library's output shows up as a failure.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Reference output through snprintf. 64 bytes is more than %g needs: six significant digits, a
// sign, a point and an exponent.
std::string printfG(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// One row of the fixed table: a value and the exact %g text expected for it.
struct GCase {
    double value;
    const char* expected;
};

const GCase kGCases[] = {
    {2592000.0, "2.592e+06"},
    {3.171e-09, "3.171e-09"},
    {-0.000999994, "-0.000999994"},
    {123.456789, "123.457"},
    {1e-05, "1e-05"},
    {0.0001, "0.0001"},
    {100.0, "100"},
    {0.0, "0"},
    {-0.0, "-0"},
    {999999.0, "999999"},
    {999999.5, "1e+06"},
    {1000000.0, "1e+06"},
    {0.5, "0.5"},
    {-1.5, "-1.5"},
    {86400.0, "86400"},
    {31536000.0, "3.1536e+07"},
    {1e100, "1e+100"},
    {1.0 / 3.0, "0.333333"},
    {0.3048, "0.3048"},
    {123456.5, "123456"},
    {1e-300, "1e-300"},
};

TEST(FormatG, MatchesTheTable) {
    for (const GCase& c : kGCases) {
        // Each value is checked against both the written table and the live printf output.
        EXPECT_EQ(veldra::formatG(c.value), c.expected) << "value " << c.expected;
        EXPECT_EQ(veldra::formatG(c.value), printfG(c.value)) << "value " << c.expected;
    }
}

TEST(FormatG, AppendsToWhatIsThere) {
    std::string text = "x ";
    // appendG writes after the text already there rather than replacing it.
    veldra::appendG(text, 2.5);
    text += ' ';
    veldra::appendG(text, 1e-7);
    EXPECT_EQ(text, "x 2.5 1e-07");
}

TEST(FormatG, AgreesWithPrintfOnRandomDoubles) {
    // Fixed seeds make every run draw the same values, so a failing value can be reproduced.
    std::mt19937_64 random(20240229);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) {
        // The mantissa times 10^exponent spreads values over about 24 decades, past both points
        // where %g changes notation.
        const double scaled = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(veldra::formatG(scaled), printfG(scaled)) << "value " << scaled;
        // Arbitrary bit patterns cover subnormals, huge values and halfway cases.
        double raw;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&raw, &pattern, sizeof raw);
        // NaN and infinity bit patterns are skipped here. They are covered by awkwardValues.
        if (std::isfinite(raw)) {
            ASSERT_EQ(veldra::formatG(raw), printfG(raw)) << "bits " << pattern;
        }
    }
}

TEST(FormatG, RoundsHalfwayDigitsAsPrintfDoes) {
    // Values whose seventh significant digit is a 5: rounding must follow the exact binary
    // value, as printf does.
    for (const double value : {0.1234565, 1.0000005, 2.5e-5, 1234565.0, 0.0001234565}) {
        // A literal such as 1.0000005 is stored slightly above or below the tie. The expected
        // rounding depends on that stored value, not on the decimal text.
        EXPECT_EQ(veldra::formatG(value), printfG(value)) << "value " << value;
    }
}

// Values where a six-digit rounding is easy to get wrong: exact ties, numbers just beside a
// power of ten or a carry into a new digit, the ends of the fixed-notation range, the
// extremes of double.
std::vector<double> awkwardValues() {
    // Fixed cases come first, including the largest, smallest normal and smallest subnormal
    // doubles, both infinities and NaN.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  2.5,
                                  123456.5,
                                  1234565.0,
                                  1234575.0,
                                  999999.5,
                                  999999.4999999999,
                                  9999995.0,
                                  0.0001,
                                  0.00009999995,
                                  0.000099999949,
                                  1e-5,
                                  100000.0,
                                  999999.0,
                                  1e6,
                                  2592000.0,
                                  31536000.0,
                                  30.48,
                                  0.3048 * 100,
                                  1e-17,
                                  1e22,
                                  1e23,
                                  DBL_MAX,
                                  DBL_MIN,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // For each power of ten from 1e-25 to 1e25, the loop adds four values. 9.999995·power rounds
    // up into the next power, while 1.000005·power and 1.234565·power sit at six-digit ties. Each
    // value also brings its neighbour one step toward zero and one step up.
    for (int exponent = -25; exponent <= 25; ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double value : {power, 9.999995 * power, 1.000005 * power, 1.234565 * power}) {
            values.push_back(value);
            values.push_back(std::nextafter(value, 0.0));
            values.push_back(std::nextafter(value, HUGE_VAL));
        }
    }
    return values;
}

TEST(FormatG, MatchesPrintfBesidePowersOfTenAndCarries) {
    for (const double value : awkwardValues()) {
        // Each value is tried with both signs, so negative zero, ties and infinities are covered
        // too.
        for (const double signedValue : {value, -value}) {
            EXPECT_EQ(veldra::formatG(signedValue), printfG(signedValue))
                << std::hexfloat << signedValue;
        }
    }
}

TEST(FormatG, WriteGStaysWithinItsRoom) {
    for (const double value : awkwardValues()) {
        // writeG returns a pointer just past what it wrote. The check is that this never goes
        // beyond kMaxGLength. Negative values are used because they need the extra sign character.
        char buffer[veldra::kMaxGLength];
        const char* end = veldra::writeG(buffer, -std::abs(value));
        EXPECT_LE(end - buffer, veldra::kMaxGLength);
    }
}

TEST(FormatInteger, WritesLikePrintf) {
    // The list includes the minimum of long, whose magnitude cannot be represented as a positive
    // long.
    for (const long value : {0L, 1L, -1L, 480L, 1234567890123L, std::numeric_limits<long>::min(),
                             std::numeric_limits<long>::max()}) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%ld", value);
        EXPECT_EQ(veldra::formatInteger(value), buffer);
    }
    std::string text = "n=";
    veldra::appendInteger(text, -42);
    EXPECT_EQ(text, "n=-42");
}

// One formatExact or appendSignificant case: a value and the exact text expected.
struct ExactCase {
    double value;
    const char* expected;
};

// Unlike %g, formatExact keeps digits beyond the sixth, as in 3456789.5. 5.2e+06 shows that
// exponent form can still be chosen.
TEST(FormatExact, KeepsEveryDigitOfMapCoordinates) {
    const ExactCase cases[] = {
        {500000.0, "500000"},
        {3456789.5, "3456789.5"},
        {5.2e+06, "5.2e+06"},
        {25.0, "25"},
        {0.1, "0.1"},
        {5765432.25, "5765432.25"},
        {-12.3456789, "-12.3456789"},
    };
    for (const ExactCase& c : cases) {
        const std::string text = veldra::formatExact(c.value);
        EXPECT_EQ(text, c.expected);
        // Reading the text back with stod must give the identical double.
        EXPECT_EQ(std::stod(text), c.value) << text << " does not read back";
    }
}

TEST(FormatExact, ReadsBackForRandomCoordinates) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i) {
        const double value = coordinate(random);
        // Twenty thousand random coordinates between -1e7 and 1e7 must all read back exactly.
        ASSERT_EQ(std::stod(veldra::formatExact(value)), value);
    }
}

// Heads converted from the head file's four digits keep four: rounding in decimal (with the
// carry into a new digit), the shortest text, no "-0".
TEST(AppendSignificant, RoundsToFourDigitsAndWritesTheShortestForm) {
    // 45 / 0.3048 = 147.637..., which gives 147.6 with four digits. 99.996 rounds up and carries
    // into a new digit, giving 100. 12346 becomes 12350, written in fixed form rather than with an
    // exponent.
    const ExactCase cases[] = {
        {45.0 / 0.3048, "147.6"},
        {52.0, "52"},
        {12346.0, "12350"},
        {99.996, "100"},
        {-0.05 / 0.3048, "-0.164"},
        {0.001234 / 0.3048, "0.004049"},
        {-2e20, "-2e+20"},
        {-0.0, "0"},
        {1e-9 * 1.23456, "1.235e-09"},
        {1235 / 0.01, "123500"},
    };
    for (const ExactCase& c : cases) {
        std::string text = "x";
        // The digits are appended after an existing "x", so appending is checked as well.
        veldra::appendSignificant(text, c.value, 4);
        EXPECT_EQ(text, std::string("x") + c.expected) << c.value;
    }
}

} // namespace
