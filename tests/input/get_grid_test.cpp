/*
 * Tests for getGRID, the reader of ESRI ASCII grid files. Each case writes a file into a TempDir,
 * calls readFile on its path and checks the public fields: ncols, nrows, the corner, cellsize,
 * pointCount and points, or the error text when the read fails. Three parameterised suites vary
 * the layout of the values, the form of the header and the kind of malformed input. The plain
 * tests cover a missing file, NODATA kept as written, zero columns, one reader used for two files,
 * and the demo surface. getPoints must copy the same values that points holds and return their
 * count.
 */
#include "input/get_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kStandardHeader = "ncols         3\n"
                                    "nrows         2\n"
                                    "xllcorner     1000\n"
                                    "yllcorner     2000\n"
                                    "cellsize      100\n"
                                    "NODATA_value  -9999\n";

// The same six values, 1 to 6, laid out in one way after kStandardHeader. The name becomes the
// test's suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it must be unique and
// made only of letters, digits and underscores.
struct ValueLayoutCase {
    const char* name;
    std::string values;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const ValueLayoutCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class GridValueLayout : public ::testing::TestWithParam<ValueLayoutCase> {};

// Whatever the separators, line ends or number forms, the values must come out in file order.
// pointCount is ncols times nrows (3 x 2 = 6), even when the file holds more values than that.
TEST_P(GridValueLayout, GivesTheSameValuesInFileOrder) {
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(dir.write("g.asc", kStandardHeader + GetParam().values)))
        << grid.error;
    EXPECT_EQ(grid.ncols, 3);
    EXPECT_EQ(grid.nrows, 2);
    EXPECT_EQ(grid.pointCount, 6);
    EXPECT_EQ(grid.points, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // Six doubles preset to zero: getPoints must fill exactly pointCount of them and return that
    // count.
    std::vector<double> copy(6, 0.0);
    EXPECT_EQ(grid.getPoints(copy.data()), 6);
    EXPECT_EQ(copy, grid.points);
}

// Commas, tabs and runs of blanks all separate values, and a doubled comma adds no empty value. In
// SurplusIgnored, nine values for six cells are accepted and the extra row is dropped, whereas too
// few values are refused in GridErrors.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridValueLayout,
    ::testing::Values(ValueLayoutCase{"RowPerLine", "1 2 3 \n4 5 6 \n"},
                      ValueLayoutCase{"OnePerLine", "1\n2\n3\n4\n5\n6\n"},
                      ValueLayoutCase{"AllOnOneLine", "1 2 3 4 5 6"},
                      ValueLayoutCase{"Commas", "1,2,3\n4,5,6\n"},
                      ValueLayoutCase{"TabsAndBlankRuns", "1\t\t2   3\n  4 \t5 ,, 6   \n"},
                      ValueLayoutCase{"CrLf", "1 2 3\r\n4 5 6\r\n"},
                      ValueLayoutCase{"Exponents", "1e0 2.0E+00 0.3e1\n4 5 6\n"},
                      ValueLayoutCase{"SurplusIgnored", "1 2 3\n4 5 6\n7 8 9\n"}),
    [](const auto& info) { return info.param.name; });

// A complete header and the lower-left corner the reader must derive from it. Every case describes
// the same 3 x 2 grid with cellsize 100.
struct HeaderCase {
    const char* name;
    std::string header;
    double xll;
    double yll;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const HeaderCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class GridHeaderForms : public ::testing::TestWithParam<HeaderCase> {};

// The same two value rows follow every header. Checking that points.back() is 6 shows that the
// whole header was consumed and that the sixth value still lands last.
TEST_P(GridHeaderForms, AreReadAsTheEsriFormatDefinesThem) {
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(dir.write("g.asc", GetParam().header + "1 2 3\n4 5 6\n")))
        << grid.error;
    EXPECT_EQ(grid.ncols, 3);
    EXPECT_EQ(grid.nrows, 2);
    EXPECT_DOUBLE_EQ(grid.cellsize, 100);
    EXPECT_DOUBLE_EQ(grid.xllcorner, GetParam().xll);
    EXPECT_DOUBLE_EQ(grid.yllcorner, GetParam().yll);
    EXPECT_EQ(grid.points.back(), 6);
}

// Keywords are matched in any order and any case, NODATA_value may be left out, and a count
// written as 3.0 is taken as 3. In the centre case, xllcenter 1050 with cellsize 100 gives a
// corner of 1050 - 100 / 2 = 1000, and 2050 likewise gives 2000.
INSTANTIATE_TEST_SUITE_P(
    Headers, GridHeaderForms,
    ::testing::Values(
        HeaderCase{"Standard", kStandardHeader, 1000, 2000},
        HeaderCase{"SingleBlanks",
                   "ncols 3\nnrows 2\nxllcorner 1000\nyllcorner 2000\ncellsize 100\n"
                   "NODATA_value -9999\n",
                   1000, 2000},
        HeaderCase{"TabsAndWideColumns",
                   "ncols\t\t      3\nnrows  \t 2\nxllcorner                1000\n"
                   "yllcorner\t2000\ncellsize\t100\nNODATA_value\t-9999\n",
                   1000, 2000},
        HeaderCase{"AnyOrderAndCase",
                   "CELLSIZE 100\nYllCorner 2000\nNROWS 2\nxllcorner 1000\nNCols 3\n", 1000, 2000},
        HeaderCase{"NoNodataLine",
                   "ncols 3\nnrows 2\nxllcorner 1000\nyllcorner 2000\ncellsize 100\n", 1000, 2000},
        HeaderCase{"CentreGivesCornerHalfACellAway",
                   "ncols 3\nnrows 2\nxllcenter 1050\nyllcenter 2050\ncellsize 100\n", 1000, 2000},
        HeaderCase{"CrLfHeader",
                   "ncols 3\r\nnrows 2\r\nxllcorner 1000\r\nyllcorner 2000\r\ncellsize 100\r\n"
                   "NODATA_value -9999\r\n",
                   1000, 2000},
        HeaderCase{"WholeNumberWrittenWithPoint",
                   "ncols 3.0\nnrows 2\nxllcorner 1000\nyllcorner 2000\ncellsize 100\n", 1000,
                   2000}),
    [](const auto& info) { return info.param.name; });

// A file that readFile must refuse, plus a piece of text its error message must contain. The test
// also requires the file path to appear in the message.
struct BadGridCase {
    const char* name;
    std::string content;
    std::string fragment; // part of the message
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const BadGridCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class GridErrors : public ::testing::TestWithParam<BadGridCase> {};

// A refused file must leave no partial grid behind: pointCount is 0 and points is empty.
TEST_P(GridErrors, NameTheFileTheLineAndTheProblem) {
    TempDir dir;
    const std::string path = dir.write("bad.asc", GetParam().content);
    getGRID grid;
    EXPECT_FALSE(grid.readFile(path));
    EXPECT_NE(grid.error.find(path), std::string::npos) << grid.error;
    EXPECT_NE(grid.error.find(GetParam().fragment), std::string::npos) << grid.error;
    EXPECT_EQ(grid.pointCount, 0);
    EXPECT_TRUE(grid.points.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, GridErrors,
    ::testing::Values(
        BadGridCase{"FewerValuesThanPromised", kStandardHeader + "1 2 3\n4 5\n",
                    "line 8: the file holds 5 values, but its header promises 6"},
        BadGridCase{"EmptyFile", "", "has no \"ncols\""},
        BadGridCase{"MissingCellsize", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\n1 2 3 4 5 6\n",
                    "has no \"cellsize\""},
        BadGridCase{"UnknownKeyword",
                    "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nbanana 4\n",
                    "line 6: unknown header keyword \"banana\""},
        BadGridCase{"HeaderValueNotANumber",
                    "ncols three\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n",
                    "line 1: the value of \"ncols\" is not a number"},
        BadGridCase{"FractionalColumnCount",
                    "ncols 2.5\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n",
                    "\"ncols\" is not a whole number"},
        BadGridCase{"ValueNotANumber", kStandardHeader + "1 2 3\n4 x5 6\n",
                    "line 8: value 5 is not a number: \"x5\""},
        BadGridCase{"NotANumberWord", kStandardHeader + "1 2 3\n4 nan 6\n", "value 5"},
        BadGridCase{"DuplicateKeyword",
                    "ncols 3\nncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n",
                    "line 2: \"ncols\" appears twice"},
        BadGridCase{"ZeroCellsize",
                    "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 0\n1 2 3 4 5 6\n",
                    "\"cellsize\" must be greater than zero"},
        // Values that are not finite.
        BadGridCase{"OverflowingValue", kStandardHeader + "1 2 3\n4 1e999 6\n",
                    "line 8: value 5 is not a finite number: \"1e999\""},
        BadGridCase{"OverflowingNegativeValue", kStandardHeader + "1 2 3\n4 5 -1.5E+400\n",
                    "line 8: value 6 is not a finite number: \"-1.5E+400\""},
        BadGridCase{"InfinityValue", kStandardHeader + "1 inf 3\n4 5 6\n",
                    "line 7: value 2 is not a number: \"inf\""},
        BadGridCase{"OverflowingCellsize",
                    "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1e999\n1 2 3 4 5 6\n",
                    "line 5: the value of \"cellsize\" is not a finite number: \"1e999\""},
        BadGridCase{"OverflowingCorner",
                    "ncols 3\nnrows 2\nxllcorner -1e400\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6\n",
                    "line 3: the value of \"xllcorner\" is not a finite number"},
        BadGridCase{"NanNodata",
                    "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value nan\n"
                    "1 2 3 4 5 6\n",
                    "line 6: the value of \"NODATA_value\" is not a number: \"nan\""},
        // A header promising far more values than the file can hold is refused at the end of
        // the file, without taking room for them first (46340 x 46340 doubles are 17 GB).
        BadGridCase{"HugePromiseInATinyFile",
                    "ncols 20000\nnrows 20000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n",
                    "line 6: the file holds 3 values, but its header promises 400000000"},
        BadGridCase{"PromiseNearTheLimitOfInt",
                    "ncols 46340\nnrows 46340\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n",
                    "line 6: the file holds 3 values, but its header promises 2147395600"},
        // An offending token of megabytes is quoted by its beginning only.
        BadGridCase{"HugeTokenQuotedShort",
                    kStandardHeader + "1 2 3\n4 5 " + std::string(1'000'000, 'x') + "\n",
                    "value 6 is not a number: \"" + std::string(80, 'x') + "...\""}),
    [](const auto& info) { return info.param.name; });

// The error must carry both the path and the system's "No such file" text.
TEST(GridReader, MissingFileIsReportedWithItsPath) {
    TempDir dir;
    const std::string path = (dir.path() / "none.asc").string();
    getGRID grid;
    EXPECT_FALSE(grid.readFile(path));
    EXPECT_NE(grid.error.find(path), std::string::npos);
    EXPECT_NE(grid.error.find("No such file"), std::string::npos) << grid.error;
}

// -9999 stays -9999 in points: NODATA cells are neither replaced nor dropped. Signed and exponent
// forms such as +7 and -2.5E-3 read as plain doubles.
TEST(GridReader, KeepsNodataAndExtremeValuesAsWritten) {
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(dir.write(
        "g.asc", "ncols 4\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n"
                 "-9999 1.5e+02 -2.5E-3 +7\n")))
        << grid.error;
    EXPECT_EQ(grid.points, (std::vector<double>{-9999, 150, -0.0025, 7}));
}

// ncols 0 with nrows 2 is a valid header that promises 0 values, so no value lines are needed.
// getPoints must then write nothing, which the untouched 42 shows.
TEST(GridReader, ZeroColumnsGiveNoPoints) {
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(
        dir.write("g.asc", "ncols 0\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n")))
        << grid.error;
    EXPECT_EQ(grid.pointCount, 0);
    double untouched = 42;
    EXPECT_EQ(grid.getPoints(&untouched), 0);
    EXPECT_EQ(untouched, 42);
}

// One getGRID used for two reads. The second, smaller file must overwrite every header field and
// shrink points to its two values, so nothing from the first read survives.
TEST(GridReader, SecondFileReplacesEverythingOfTheFirst) {
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(dir.write("a.asc", kStandardHeader + "1 2 3 4 5 6\n")));
    ASSERT_TRUE(grid.readFile(
        dir.write("b.asc", "ncols 1\nnrows 2\nxllcorner 7\nyllcorner 8\ncellsize 9\n10\n20\n")))
        << grid.error;
    EXPECT_EQ(grid.ncols, 1);
    EXPECT_EQ(grid.nrows, 2);
    EXPECT_EQ(grid.pointCount, 2);
    EXPECT_DOUBLE_EQ(grid.xllcorner, 7);
    EXPECT_DOUBLE_EQ(grid.yllcorner, 8);
    EXPECT_DOUBLE_EQ(grid.cellsize, 9);
    EXPECT_EQ(grid.points, (std::vector<double>{10, 20}));
}

// The demo file is found under VELDRA_EXAMPLES_DIR; its 40 columns times 30 rows give a pointCount
// of 1200.
TEST(GridReader, ReadsTheDemoSurface) {
    getGRID grid;
    ASSERT_TRUE(grid.readFile(std::string(VELDRA_EXAMPLES_DIR) + "/demo/top.asc")) << grid.error;
    EXPECT_EQ(grid.ncols, 40);
    EXPECT_EQ(grid.nrows, 30);
    EXPECT_DOUBLE_EQ(grid.xllcorner, 500000);
    EXPECT_DOUBLE_EQ(grid.yllcorner, 5200000);
    EXPECT_DOUBLE_EQ(grid.cellsize, 50);
    EXPECT_EQ(grid.pointCount, 1200);
}

} // namespace
