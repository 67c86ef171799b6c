/*
 * Checks Fortran-style real output against gfortran's. It covers the G edit descriptor field by
 * field, and head layers written a set count of values per line with every row starting on a new
 * line. It also covers rounding to single precision before formatting, and parsing a parenthesised
 * count, letter, width and digits.
 */
#include "engine/input/fortran_format.h"
#include "engine/output/head_output.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using veldra::engine::appendFortranG;
using veldra::engine::appendHeadLayer;
using veldra::engine::parseRealFormat;

struct GCase {
    double value;
    const char* text;
};

// gfortran's G11.4, field for field.
const GCase gCases[] = {
    {12.3456, "  12.35    "},   {0.01234, " 0.1234E-01"},    {-9999.0, " -9999.    "},
    {1234567.0, " 0.1235E+07"}, {0.0, "  0.000    "},        {-12345.0, "-0.1234E+05"},
    {0.099996, " 0.1000    "},  {-0.01234, "-0.1234E-01"},   {-2.0e20, "-0.2000E+21"},
    {1.0e-5, " 0.1000E-04"},    {9999.6, " 0.1000E+05"},     {0.09999, " 0.9999E-01"},
    {45.0, "  45.00    "},      {-0.5, "-0.5000    "},       {9999.4, "  9999.    "},
    {0.1, " 0.1000    "},       {-1234.5678, " -1235.    "}, {1.0e-30, " 0.1000E-29"},
};

class FortranG : public testing::TestWithParam<GCase> {};

TEST_P(FortranG, WritesElevenCharactersAsGfortran) {
    std::string out;
    appendFortranG(out, GetParam().value, 11, 4);
    EXPECT_EQ(out, GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, FortranG, testing::ValuesIn(gCases));

TEST(HeadLayer, TenValuesALineAndEveryRowOnANewLine) {
    const auto format = parseRealFormat("(10G11.4)");
    ASSERT_TRUE(format);
    // Two rows of 12 values at 10 per line. Each row fills one line of 10 and a second of 2, and
    // layer[11] is the last value of the first row.
    std::vector<double> layer(2 * 12, 1.0);
    layer[11] = -9999.0;
    std::string out;
    appendHeadLayer(out, layer.data(), 2, 12, *format);
    std::string one;
    appendFortranG(one, 1.0, 11, 4);
    std::string firstLine;
    for (int i = 0; i < 10; ++i) {
        firstLine += one;
    }
    // The first row is ten values, then 1 and -9999 on a line of their own.
    const std::string row = firstLine + "\n" + one + " -9999.    \n";
    EXPECT_EQ(out, row + firstLine + "\n" + one + one + "\n");
}

TEST(HeadLayer, RoundsToSinglePrecisionBeforeFormatting) {
    const auto format = parseRealFormat("(10G11.4)");
    ASSERT_TRUE(format);
    // As doubles these round down (1.234, 123.4 is not), as floats up or down the other way.
    const std::vector<double> layer{1.23449999999, 123.45};
    std::string out;
    appendHeadLayer(out, layer.data(), 1, 2, *format);
    // Each number fills its 11-character field, and the line ends after the second value, short of
    // ten.
    EXPECT_EQ(out, "  1.235      123.4    \n");
}

TEST(RealFormat, ParsesCountLetterWidthAndDigits) {
    const auto g = parseRealFormat("(10G11.4)");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->perLine, 10);
    EXPECT_EQ(g->letter, 'G');
    EXPECT_EQ(g->width, 11);
    EXPECT_EQ(g->digits, 4);
    const auto e = parseRealFormat("(5e15.6)");
    ASSERT_TRUE(e);
    // A lower-case e is stored upper-case.
    EXPECT_EQ(e->letter, 'E');
    EXPECT_FALSE(parseRealFormat("(10I5)"));
    EXPECT_FALSE(parseRealFormat("10G11.4"));
    EXPECT_FALSE(parseRealFormat("(BINARY)"));
}

} // namespace
