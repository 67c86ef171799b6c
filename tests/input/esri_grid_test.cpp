/*
 * Tests the ESRI ASCII grid reader and writer: a read grid written back in VELDRA's own header
 * layout and rounding, and read again with the same geometry. Failures come back as messages
 * rather than exceptions, with readEsriGrid filling an error string, writeEsriGrid returning an
 * optional message and readModelGrid appending to a problem list. Each readModelGrid case feeds
 * one file text and model size and expects the values 1 to 4 or exactly one message.
 */
#include "input/esri_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid read and written again: the header in VELDRA's layout (centre turned into corner, the
// corner kept exactly), values rounded to the digits asked for, cells without a value written
// as the NODATA value.
TEST(EsriGrid, WritesWhatItReadsInItsOwnLayout) {
    TempDir dir;
    // Mixed-case keys and a centre origin must still read. With cellsize 1, xllcenter 3456789.5
    // turns into the corner 3456789.5 - 0.5 = 3456789.
    const std::string path = dir.write("in.asc", "NCOLS 3\nnrows 2\nxllcenter 3456789.5\n"
                                                 "yllcorner 5200000\ncellsize 1\n"
                                                 "nodata_value -9999\n"
                                                 "147.6377 -9999 52\n12346 0.0123456 -3.5\n");
    std::string error;
    const auto grid = veldra::readEsriGrid(path, error);
    ASSERT_TRUE(grid) << error;
    // At 4 significant digits 147.6377 becomes 147.6, 12346 becomes 12350 and 0.0123456 becomes
    // 0.01235. The -9999 cell is written as the NODATA value.
    EXPECT_EQ(veldra::esriGridText(*grid, 4), "ncols         3\n"
                                              "nrows         2\n"
                                              "xllcorner     3456789\n"
                                              "yllcorner     5.2e+06\n"
                                              "cellsize      1\n"
                                              "NODATA_value  -9999\n"
                                              "147.6 -9999 52\n"
                                              "12350 0.01235 -3.5\n");

    const std::string copy = (dir.path() / "copy.asc").string();
    // A result of std::nullopt means the write worked, so the file must hold the same text
    // esriGridText gives.
    ASSERT_EQ(veldra::writeEsriGrid(copy, *grid, 4), std::nullopt);
    EXPECT_EQ(readFileText(copy), veldra::esriGridText(*grid, 4));
    const auto again = veldra::readEsriGrid(copy, error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->sameGeometry(*grid));
}

TEST(EsriGrid, ReadingReportsTheReadersMessageAndWritingNamesThePath) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(veldra::readEsriGrid(dir.write("bad.asc", "ncols 2\nnrows 1\n"), error));
    EXPECT_NE(error.find("bad.asc\", line 3: the header has no \"cellsize\""), std::string::npos)
        << error;

    veldra::MapGrid grid;
    grid.ncols = grid.nrows = 1;
    grid.values = {1.0};
    grid.nodata = -1e30;
    // The "missing" directory is never made, so the write must fail and its message must name the
    // file.
    const auto problem = veldra::writeEsriGrid(dir.path() / "missing" / "g.asc", grid, 4);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("g.asc"), std::string::npos) << *problem;
}

struct ModelGridCase {
    const char* name;
    std::string file; // "" for no file chosen
    int rows;
    int columns;
    std::string problem; // "" when the grid is read
};

// Lets gtest print a failing case by its name.
void PrintTo(const ModelGridCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ModelGridRead : public ::testing::TestWithParam<ModelGridCase> {};

TEST_P(ModelGridRead, ReadsTheModelGridOrSaysWhichEntryFails) {
    TempDir dir;
    const std::string path =
        GetParam().file.empty() ? std::string() : dir.write("g.asc", GetParam().file);
    std::vector<std::string> problems;
    const auto values =
        veldra::readModelGrid(path, GetParam().rows, GetParam().columns, "Layer 2", problems);
    if (GetParam().problem.empty()) {
        ASSERT_TRUE(values);
        EXPECT_EQ(*values, (std::vector<double>{1, 2, 3, 4}));
        EXPECT_TRUE(problems.empty());
        return;
    }
    EXPECT_FALSE(values);
    ASSERT_EQ(problems.size(), 1u);
    std::string expected = GetParam().problem;
    // The temporary path is only known at run time, so "PATH" in the expected message is replaced
    // by it.
    if (const auto at = expected.find("PATH"); at != std::string::npos) {
        expected.replace(at, 4, path);
    }
    EXPECT_EQ(problems[0], expected);
}

// Two rows of two values, read row by row into 1, 2, 3, 4.
const std::string kTwoByTwo = "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n3 4\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelGridRead,
    ::testing::Values(
        ModelGridCase{"Fits", kTwoByTwo, 2, 2, ""},
        ModelGridCase{"NoFileChosen", "", 2, 2, "Layer 2: no grid file was chosen"},
        ModelGridCase{"OtherSize", kTwoByTwo, 3, 2,
                      "Layer 2: \"PATH\" has 2 rows and 2 columns, the model grid has 3 rows "
                      "and 2 columns"},
        ModelGridCase{"Unreadable", "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n",
                      2, 2,
                      "Layer 2: \"PATH\", line 6: the file holds 2 values, but its header "
                      "promises 4 (2 columns x 2 rows)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
