/*
 * Tests ArrayReader on 2-row, 3-column arrays given as a control line plus data: CONSTANT,
 * INTERNAL in free and fixed formats, multipliers, repeat counts, OPEN/CLOSE files and EXTERNAL
 * units, and the InputError thrown for bad input. Each test writes its files into a TempDir, opens
 * input.txt as a TextFile, and builds an ArrayReader from the directory and a map from unit
 * numbers to file names. readReals or readIntegers then takes the rows, the columns and an array
 * name that appears in messages. Successive reads through one reader share state: an EXTERNAL unit
 * keeps its position from one array to the next.
 */
#include "engine/input/array_reader.h"
#include "engine/input/input_error.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using veldra::engine::ArrayReader;
using veldra::engine::InputError;
using veldra::engine::TextFile;

struct ArrayCase {
    const char* name;
    const char* text;             // control line and data
    std::vector<double> expected; // 2 rows x 3 columns
};

// zeroMultiplierMeansAsRead gives the values unchanged, not zeros. In repeatCount, "3*7.5" fills
// row 1 and "2*1 1D2" gives 1, 1, 100, with D as the exponent letter. In rowContinuesOverLines,
// "trailing" is dropped once row 1 has three values, and row 2 starts on the next line. With
// (2F5.0) each row takes two lines, and in fixedShortLineReadsBlanksAsZero the line "  1.0" gives
// 1, 0, 0.
const ArrayCase arrayCases[] = {
    {"constant", "CONSTANT 2.5\n", {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
    {"lowerCaseKeyword", "constant 1e-3  \n", {1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-3}},
    {"internalFree", "INTERNAL 1.0 (FREE) 12\n1 2 3\n4,5,6\n", {1, 2, 3, 4, 5, 6}},
    {"rowContinuesOverLines", "INTERNAL 1 (FREE) 0\n1 2\n3 trailing\n4\n5 6\n", {1, 2, 3, 4, 5, 6}},
    {"multiplier", "INTERNAL 2.0 (FREE) 1\n1 2 3\n4 5 6\n", {2, 4, 6, 8, 10, 12}},
    {"zeroMultiplierMeansAsRead", "INTERNAL 0 (FREE) 1\n1 2 3\n4 5 6\n", {1, 2, 3, 4, 5, 6}},
    {"repeatCount", "INTERNAL 1 (FREE) 1\n3*7.5\n2*1 1D2\n", {7.5, 7.5, 7.5, 1, 1, 100}},
    {"fixedFormat",
     "INTERNAL 1.0 (2F5.0) 1\n  1.0  2.0\n  3.0\n    4    5\n  6.0\n",
     {1, 2, 3, 4, 5, 6}},
    {"fixedShortLineReadsBlanksAsZero",
     "INTERNAL 1.0 (3F5.0) 1\n  1.0\n  4.0  5.0  6.0\n",
     {1, 0, 0, 4, 5, 6}},
    {"openClose", "OPEN/CLOSE values.txt 10.0 (FREE) -1\n", {10, 20, 30, 40, 50, 60}},
    {"external", "EXTERNAL 30 1.0 (FREE) -1\n", {7, 8, 9, 10, 11, 12}},
};

class ArrayReading : public testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayReading, ReadsTheValuesTheControlLineDescribes) {
    TempDir dir;
    dir.write("values.txt", "1 2 3\n4 5 6\n");
    dir.write("external.dat", "7 8 9\n10 11 12\n");
    const auto path = dir.write("input.txt", GetParam().text);
    TextFile in(path, "input.txt");
    // Unit 30 is mapped to external.dat for every case, and both data files are written even where
    // the text does not use them.
    ArrayReader reader(dir.path(), {{30, "external.dat"}});
    const auto values = reader.readReals(in, 2, 3, "TEST");
    ASSERT_EQ(values.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_DOUBLE_EQ(values[i], GetParam().expected[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ArrayReading, testing::ValuesIn(arrayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayReading, ExternalUnitContinuesWhereTheLastArrayEnded) {
    TempDir dir;
    dir.write("external.dat", "1 2\n3 4\n");
    const auto path =
        dir.write("input.txt", "EXTERNAL 30 1.0 (FREE) -1\nEXTERNAL 30 1.0 (FREE) -1\n");
    TextFile in(path, "input.txt");
    ArrayReader reader(dir.path(), {{30, "external.dat"}});
    EXPECT_EQ(reader.readReals(in, 1, 2, "A"), (std::vector<double>{1, 2}));
    EXPECT_EQ(reader.readReals(in, 1, 2, "B"), (std::vector<double>{3, 4}));
}

TEST(ArrayReading, IntegerArraysTakeAnIntegerMultiplier) {
    TempDir dir;
    const auto path =
        dir.write("input.txt", "INTERNAL 2 (FREE) 5\n-1 1 0\nINTERNAL 1 (3I2) 5\n 1-1 0\n");
    TextFile in(path, "input.txt");
    ArrayReader reader(dir.path(), {});
    EXPECT_EQ(reader.readIntegers(in, 1, 3, "IBOUND"), (std::vector<int>{-2, 2, 0}));
    EXPECT_EQ(reader.readIntegers(in, 1, 3, "IBOUND"), (std::vector<int>{1, -1, 0}));
}

struct BadArray {
    const char* name;
    const char* text;
    const char* message; // expected part of the error
};

const BadArray badArrays[] = {
    {"unknownKeyword", "CONSTNT 1\n", "input.txt, line 1: unreadable array control line"},
    {"constantWithoutValue", "CONSTANT\n", "line 1: unreadable array control line"},
    {"tooFewValues", "INTERNAL 1 (FREE) 1\n1 2 3\n4 5\n", "line 3: too few values for TEST row 2"},
    {"notANumber", "INTERNAL 1 (FREE) 1\n1 x 3\n4 5 6\n", "line 2: 'x' is not a number"},
    {"binary", "INTERNAL 1 (BINARY) 1\n", "binary arrays are not supported"},
    {"missingOpenCloseFile", "OPEN/CLOSE nothere.txt 1 (FREE) 1\n", "nothere.txt: cannot open"},
    {"externalWithoutDataLine", "EXTERNAL 44 1 (FREE) 1\n", "EXTERNAL unit 44 has no DATA line"},
};

class BadArrayInput : public testing::TestWithParam<BadArray> {};

TEST_P(BadArrayInput, FailsNamingFileLineAndProblem) {
    TempDir dir;
    const auto path = dir.write("input.txt", GetParam().text);
    TextFile in(path, "input.txt");
    ArrayReader reader(dir.path(), {});
    // No exception fails the test here; an exception of another type escapes the catch and also
    // fails it.
    try {
        reader.readReals(in, 2, 3, "TEST");
        FAIL() << "no error";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, BadArrayInput, testing::ValuesIn(badArrays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadArrayInput, FractionalIntegerIsRefused) {
    TempDir dir;
    const auto path = dir.write("input.txt", "INTERNAL 1 (FREE) 1\n1 0.5 1\n");
    TextFile in(path, "input.txt");
    ArrayReader reader(dir.path(), {});
    // 0.5 cannot be an integer, so the value is refused rather than truncated.
    EXPECT_THROW(reader.readIntegers(in, 1, 3, "IBOUND"), InputError);
}

} // namespace
