/*
 * Tests for getWellData, the reader of well lists in which each non-empty line gives x, y, layer
 * and rate. readFile fills the parallel vectors xValues, yValues, layerValues, rateValues and
 * lineNumbers and sets pointCount. On failure it returns false with a message naming the file and
 * the line. One suite feeds the same three wells in different layouts and another feeds malformed
 * lines; plain tests cover line tracking, an empty file and a missing one.
 */
#include "input/get_well_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One layout of the same three wells. The name becomes the test suffix, so it must be unique and
// made only of letters, digits and underscores.
struct WellLayoutCase {
    const char* name;
    std::string content;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const WellLayoutCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class WellListLayout : public ::testing::TestWithParam<WellLayoutCase> {};

// Every layout below holds the same three wells.
TEST_P(WellListLayout, GivesTheSameWells) {
    TempDir dir;
    getWellData wells;
    ASSERT_TRUE(wells.readFile(dir.write("w.txt", GetParam().content))) << wells.error;
    ASSERT_EQ(wells.pointCount, 3);
    EXPECT_EQ(wells.xValues, (std::vector<double>{100, 300.5, 1200}));
    EXPECT_EQ(wells.yValues, (std::vector<double>{200, 400, 500}));
    EXPECT_EQ(wells.layerValues, (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(wells.rateValues, (std::vector<double>{-50, -60.5, 70}));
    // One caller array per column, each sized to pointCount; getPoints fills them and returns the
    // count.
    std::vector<double> x(3), y(3), layer(3), rate(3);
    EXPECT_EQ(wells.getPoints(x.data(), y.data(), layer.data(), rate.data()), 3);
    EXPECT_EQ(rate, wells.rateValues);
}

// 1.2e+03 and 2.0 read as 1200 and 2, so x and layer accept any number form. Fields past the
// fourth, such as W1, are dropped, and lines holding only blanks or a bare carriage return count
// as empty.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WellListLayout,
    ::testing::Values(
        WellLayoutCase{"SingleBlanks", "100 200 1 -50\n300.5 400 2 -60.5\n1.2e+03 500 2.0 70\n"},
        WellLayoutCase{"NoFinalLineFeed", "100 200 1 -50\n300.5 400 2 -60.5\n1.2e+03 500 2.0 70"},
        WellLayoutCase{"CrLf", "100 200 1 -50\r\n300.5 400 2 -60.5\r\n1200 500 2 70\r\n"},
        WellLayoutCase{"TabsCommasAndRuns",
                       "100\t200\t1\t-50\n  300.5,  400 ,2,-60.5  \n1200,,500\t \t2   70   \n"},
        WellLayoutCase{"EmptyLinesSkipped",
                       "\n100 200 1 -50\n\n   \n300.5 400 2 -60.5\r\n\r\n1200 500 2 70\n\n"},
        WellLayoutCase{"ExtraFieldsIgnored",
                       "100 200 1 -50 W1\n300.5 400 2 -60.5 W2\n1200 500 2 70 W3\n"}),
    [](const auto& info) { return info.param.name; });

TEST(WellList, KeepsTheFileLineOfEachWell) {
    TempDir dir;
    getWellData wells;
    ASSERT_TRUE(wells.readFile(dir.write("w.txt", "\n1 2 1 3\n\n4 5 1 6\n"))) << wells.error;
    EXPECT_EQ(wells.lineNumbers, (std::vector<int>{2, 4}));
}

// An empty file is a valid list of zero wells, and getPoints then returns 0.
TEST(WellList, EmptyFileHasNoWells) {
    TempDir dir;
    getWellData wells;
    ASSERT_TRUE(wells.readFile(dir.write("w.txt", ""))) << wells.error;
    EXPECT_EQ(wells.pointCount, 0);
    double untouched = 1;
    EXPECT_EQ(wells.getPoints(&untouched, &untouched, &untouched, &untouched), 0);
}

// A file that readFile must refuse, plus text its error message must contain.
struct BadWellCase {
    const char* name;
    std::string content;
    const char* fragment;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const BadWellCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class WellListErrors : public ::testing::TestWithParam<BadWellCase> {};

TEST_P(WellListErrors, NameTheFileAndLine) {
    TempDir dir;
    const std::string path = dir.write("wells.txt", GetParam().content);
    getWellData wells;
    EXPECT_FALSE(wells.readFile(path));
    EXPECT_NE(wells.error.find(path), std::string::npos) << wells.error;
    EXPECT_NE(wells.error.find(GetParam().fragment), std::string::npos) << wells.error;
    EXPECT_EQ(wells.pointCount, 0);
}

// A header line is refused at its first field, so a well list has no header line. A number with a
// trailing unit, such as 3m3, is refused whole rather than read as 3. As with grids, nan and inf
// count as not a number, and overflowing literals count as not finite.
INSTANTIATE_TEST_SUITE_P(
    Malformed, WellListErrors,
    ::testing::Values(
        BadWellCase{"ThreeFields", "1 2 1 3\n4 5 6\n", "line 2: a well needs four fields"},
        BadWellCase{"HeaderLine", "x y layer rate\n1 2 1 3\n", "line 1: the x is not a number"},
        BadWellCase{"RateWithUnit", "1 2 1 3m3\n", "line 1: the rate is not a number: \"3m3\""},
        BadWellCase{"LayerWord", "1 2 top 3\n", "the layer is not a number"},
        // Values that are not finite.
        BadWellCase{"OverflowingRate", "1 2 1 3\n1 2 1 -1e999\n",
                    "line 2: the rate is not a finite number: \"-1e999\""},
        BadWellCase{"OverflowingX", "1e400 2 1 3\n", "line 1: the x is not a finite number"},
        BadWellCase{"InfinityY", "1 inf 1 3\n", "line 1: the y is not a number: \"inf\""},
        BadWellCase{"NanRate", "1 2 1 nan\n", "line 1: the rate is not a number: \"nan\""}),
    [](const auto& info) { return info.param.name; });

// Only the path is required in the message here.
TEST(WellList, MissingFileIsReportedWithItsPath) {
    TempDir dir;
    const std::string path = (dir.path() / "none.txt").string();
    getWellData wells;
    EXPECT_FALSE(wells.readFile(path));
    EXPECT_NE(wells.error.find(path), std::string::npos) << wells.error;
}

} // namespace
