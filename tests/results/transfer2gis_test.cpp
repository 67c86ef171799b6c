/*
 * Checks transferResults, which splits a head file (mf_pre/fort.45) into one ASCII grid per period
 * and layer. The grids are named mfP<period>L<layer>.asc in the exchange directory, and each
 * starts with a header of ncols, nrows, xllcorner, yllcorner, cellsize and NODATA_value. The
 * fixture runs a transfer as setFile, setGridParams, then getPointsFromFile followed by
 * analyze_file_content, with setLengthUnit called before it when a unit is needed. Synthetic head
 * files are built from values unique to each array, row and column, so the expected grid text can
 * be computed with gridRows. RecordingProgress records the one replaceExisting question and each
 * gridDone report, and can decline replacing or stop partway.
 */
#include "results/transfer2gis.h"
#include "support/temp_dir.h"

#include "input/get_grid.h"
#include "support/core/temporary_directory.h"
#include "support/result_grid_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Records what the transfer asks and reports; answers the overwrite question with
// `replaceAnswer` and stops after `stopAfter` grids when that is set.
class RecordingProgress : public TransferProgress {
public:
    // Keeps the list of grids in the way and gives the preset answer.
    bool replaceExisting(const std::vector<std::string>& existing) override {
        questions.push_back(existing);
        return replaceAnswer;
    }
    bool gridDone(std::size_t done, std::size_t total, const std::string& file) override {
        reports.push_back(file);
        totals.push_back(total);
        // With stopAfter 0 the transfer never stops. With stopAfter 2 the call for done 1 returns
        // true and the call for done 2 returns false, so exactly two grids are written.
        return stopAfter == 0 || done < stopAfter;
    }
    // True only if the transfer neither asked a question nor reported a grid. Error tests use it
    // to show that a problem was found before anything reached the user.
    bool nothingHappened() const { return questions.empty() && reports.empty(); }

    bool replaceAnswer = true;
    std::size_t stopAfter = 0;
    std::vector<std::vector<std::string>> questions;
    std::vector<std::string> reports;
    std::vector<std::size_t> totals;
};

// The paths of the grids a transfer wrote, in order.
std::vector<std::string> writtenPaths(const transferResults& results) {
    std::vector<std::string> paths;
    for (const WrittenGrid& grid : results.written) {
        paths.push_back(grid.path);
    }
    return paths;
}

// A head as MODFLOW writes it with G11.4 when it has at most four digits before the point.
std::string headField(double value) {
    char field[32];
    // Rounds to a whole number six characters wide, then adds a literal point and four blanks, so
    // each field is 11 characters. For example, 1042 becomes "  1042.    ". headValue always
    // returns whole numbers, so the rounding loses nothing.
    std::snprintf(field, sizeof field, "%6.0f.    ", value);
    return field;
}

// A value unique to its array, row and column, with at most four significant digits.
double headValue(int array, int row, int column) {
    // For example, array 1, row 2, column 3 gives 1000 + 80 + 3 = 1083.
    return array * 1000 + row * 40 + column;
}

// The lines of every array, in file order: rows of `ncols` values, ten fields a line.
std::vector<std::string> headLines(int ncols, int nrows, int arrays) {
    std::vector<std::string> lines;
    for (int array = 0; array < arrays; ++array) {
        for (int row = 0; row < nrows; ++row) {
            for (int first = 0; first < ncols; first += 10) {
                std::string line;
                for (int column = first; column < std::min(first + 10, ncols); ++column) {
                    line += headField(headValue(array, row, column));
                }
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// What the grid of one array holds: one row a line, values separated by blanks.
std::string gridRows(int ncols, int nrows, int array) {
    // Whole values, as gridRows expects the transfer to write these heads: no decimal point,
    // single blanks, and a newline after each row.
    std::string text;
    for (int row = 0; row < nrows; ++row) {
        for (int column = 0; column < ncols; ++column) {
            text += (column > 0 ? " " : "") +
                    std::to_string(static_cast<int>(headValue(array, row, column)));
        }
        text += '\n';
    }
    return text;
}

// Stops at the end of the vector even if count goes past it. lineEnd lets a test write CR LF line
// ends.
std::string joinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t count,
                      const char* lineEnd = "\n") {
    std::string text;
    for (std::size_t i = from; i < from + count && i < lines.size(); ++i) {
        text += lines[i] + lineEnd;
    }
    return text;
}

// Tests find this line to split the header from the rows, so the rows can be compared on their
// own.
const std::string kNoDataLine = "NODATA_value  -1e+30\n";

class Transfer : public testing::Test {
protected:
    veldra::test::TemporaryDirectory scratch;
    fs::path headFile = scratch.path() / "mf_pre" / "fort.45";
    fs::path exchange = scratch.path() / "exchange";
    // One progress object is shared by every transferResults made in a test, so in tests that
    // loop, its records add up over all iterations.
    RecordingProgress progress;

    void SetUp() override {
        fs::create_directories(headFile.parent_path());
        fs::create_directories(exchange);
    }

    // Runs the transfer as the button does; false when it reported a problem.
    bool transfer(transferResults& results, long ncols, long nrows, long periods, long layers,
                  double x = 500000, double y = 5200000, double size = 50) {
        // Short-circuits: analyze_file_content runs only if reading the head file succeeded. The
        // default coordinates give the header values expected in TransferShapes.
        results.setFile(headFile.string(), exchange.string());
        results.setGridParams(ncols, nrows, periods, layers, x, y, size);
        return results.getPointsFromFile() && results.analyze_file_content();
    }

    std::vector<std::string> writtenFiles() const {
        std::vector<std::string> names;
        // directory_iterator order is unspecified, so the names are sorted before being compared.
        for (const auto& entry : fs::directory_iterator(exchange)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct ShapeCase {
    const char* name;
    int ncols;
    int nrows;
    int periods;
    int layers;
    // Equals nrows times the number of ten-field lines per row. For 12 columns and 3 rows that is
    // 2 × 3 = 6, and for 10 columns and 5 rows it is 1 × 5 = 5.
    int linesPerArray;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const ShapeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TransferShapes : public Transfer, public testing::WithParamInterface<ShapeCase> {};

TEST_P(TransferShapes, SplitsTheHeadFileIntoGridsInOrder) {
    const ShapeCase& shape = GetParam();
    const int arrays = shape.periods * shape.layers;
    const std::vector<std::string> lines = headLines(shape.ncols, shape.nrows, arrays);
    // Checks the helper itself first, so a wrong linesPerArray in a case fails here and not deep
    // in the grid comparison.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(arrays * shape.linesPerArray));
    // The extra line after the last array is expected to be ignored, not to make the file look too
    // long.
    writeFileText(headFile, joinLines(lines, 0, lines.size()) + "lines after the last array\n");

    transferResults results(progress);
    ASSERT_TRUE(transfer(results, shape.ncols, shape.nrows, shape.periods, shape.layers))
        << results.error;
    EXPECT_EQ(results.linesPerArray(), shape.linesPerArray);
    EXPECT_TRUE(results.writeProblems.empty());

    const std::string header = "ncols         " + std::to_string(shape.ncols) + "\nnrows         " +
                               std::to_string(shape.nrows) +
                               "\nxllcorner     500000\nyllcorner     5.2e+06\n"
                               "cellsize      50\n" +
                               kNoDataLine;
    std::vector<std::string> expectedGrids;
    int array = 0;
    // Period is the outer loop and layer the inner one, so the array index follows the order of
    // the arrays in the file.
    for (int p = 0; p < shape.periods; ++p) {
        for (int q = 0; q < shape.layers; ++q, ++array) {
            const fs::path grid =
                exchange / ("mfP" + std::to_string(p) + "L" + std::to_string(q) + ".asc");
            expectedGrids.push_back(grid.string());
            EXPECT_EQ(readFileText(grid), header + gridRows(shape.ncols, shape.nrows, array))
                << grid;
        }
    }
    // One report per grid, and no question when no grid existed.
    EXPECT_EQ(progress.reports, expectedGrids);
    EXPECT_TRUE(progress.questions.empty());
    // The last report must give the full grid count (periods × layers) as its total.
    EXPECT_EQ(progress.totals.back(), static_cast<std::size_t>(arrays));
    EXPECT_EQ(writtenPaths(results), expectedGrids);
    // Periods and layers in WrittenGrid are counted from 0, as in the file names.
    EXPECT_EQ(results.written.back().period, shape.periods - 1);
    EXPECT_EQ(results.written.back().layer, shape.layers - 1);
    EXPECT_EQ(writtenFiles().size(), static_cast<std::size_t>(arrays));
}

// The cases cover exactly ten columns (one line per row), twenty columns (two full lines), twelve
// columns (a part line), a single cell, and several periods with several layers.
INSTANTIATE_TEST_SUITE_P(Models, TransferShapes,
                         testing::Values(ShapeCase{"TwelveColumnsTwoLayers", 12, 3, 1, 2, 6},
                                         ShapeCase{"TwentyColumns", 20, 4, 1, 1, 8},
                                         ShapeCase{"TenColumns", 10, 5, 2, 1, 5},
                                         ShapeCase{"TwoPeriodsThreeLayers", 7, 2, 2, 3, 2},
                                         ShapeCase{"OneCell", 1, 1, 1, 1, 1}),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Transfer, NamesGridsByPositionPeriodFirst) {
    // Three columns and one row give one line per array, so six lines hold the six arrays of 2
    // periods × 3 layers.
    writeFileText(headFile, joinLines(headLines(3, 1, 6), 0, 6));
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 3, 1, 2, 3)) << results.error;
    std::vector<std::string> names;
    for (const std::string& path : writtenPaths(results)) {
        names.push_back(fs::path(path).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mfP0L0.asc", "mfP0L1.asc", "mfP0L2.asc",
                                               "mfP1L0.asc", "mfP1L1.asc", "mfP1L2.asc"}));
}

// Line ends CR LF, a last line without line end, and trailing blanks an editor removed all
// leave the values as they are.
TEST_F(Transfer, ReadsLinesWhateverTheirEnds) {
    // With 12 columns and 2 rows there are four lines. lines[3] is the short second line of row 1,
    // which holds only two fields.
    const std::vector<std::string> lines = headLines(12, 2, 1);
    std::string trimmedLast = lines[3];
    // Removes the trailing blanks, so the last field is shorter than its 11 characters.
    trimmedLast.erase(trimmedLast.find_last_not_of(' ') + 1);
    // The three files are: all lines with CR LF ends, no newline after the last line, and the last
    // line trimmed. Each must give the same grid rows.
    for (const std::string& text :
         {joinLines(lines, 0, lines.size(), "\r\n"), joinLines(lines, 0, 3) + lines[3],
          joinLines(lines, 0, 3) + trimmedLast + "\n"}) {
        writeFileText(headFile, text);
        transferResults results(progress);
        ASSERT_TRUE(transfer(results, 12, 2, 1, 1)) << results.error;
        const std::string grid = readFileText(exchange / "mfP0L0.asc");
        EXPECT_EQ(grid.substr(grid.find(kNoDataLine) + kNoDataLine.size()), gridRows(12, 2, 0));
    }
}

struct HeaderCase {
    const char* name;
    double x;
    double y;
    double size;
    const char* expected;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const HeaderCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TransferHeaders : public Transfer, public testing::WithParamInterface<HeaderCase> {};

// A single 2 × 1 grid, so the header coordinates are the only thing that changes between the
// cases.
TEST_P(TransferHeaders, KeepTheGridInPlace) {
    writeFileText(headFile, joinLines(headLines(2, 1, 1), 0, 1));
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 1, 1, GetParam().x, GetParam().y, GetParam().size))
        << results.error;
    EXPECT_EQ(readFileText(exchange / "mfP0L0.asc"),
              std::string("ncols         2\nnrows         1\n") + GetParam().expected +
                  kNoDataLine + gridRows(2, 1, 0));
}

// The header must write each coordinate and cell size fully enough to keep its place. For example,
// 3456789.5, 5712345.25 and 12.345678901 must come back digit for digit.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, TransferHeaders,
    testing::Values(HeaderCase{"RoundNumbers", 500000, 5200000, 25,
                               "xllcorner     500000\nyllcorner     5.2e+06\n"
                               "cellsize      25\n"},
                    HeaderCase{"SevenDigitCoordinates", 3456789.5, 5712345.25, 0.5,
                               "xllcorner     3456789.5\nyllcorner     5712345.25\n"
                               "cellsize      0.5\n"},
                    HeaderCase{"Small", 500, -12.5, 12.345678901,
                               "xllcorner     500\nyllcorner     -12.5\n"
                               "cellsize      12.345678901\n"}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST_F(Transfer, ReproducesTheDemoGrids) {
    // VELDRA_TEST_DATA_DIR points to the test data. The demo model is 40 × 30 cells with 2 periods
    // and 2 layers, and has a reference grid for each of its four arrays.
    const fs::path demo = fs::path(VELDRA_TEST_DATA_DIR) / "demo/expected";
    fs::copy_file(demo / "fort.45", headFile);
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 40, 30, 2, 2, 500000, 5200000, 50)) << results.error;
    for (const char* name : {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"}) {
        veldra::test::expectMatchesReferenceGrid(exchange / name, demo / "exchange" / name, 0);
    }
}

// The fields of a head-file line as numbers.
std::vector<double> fieldValues(const std::string& line) {
    std::vector<double> values;
    // Cuts the line into 11-character fields. std::stod skips leading blanks, and the last piece
    // may be shorter than 11 characters.
    for (std::size_t start = 0; start < line.size(); start += 11) {
        values.push_back(std::stod(line.substr(start, 11)));
    }
    return values;
}

// Dry cells (HDRY -0.2000E+21, touching their neighbours) and inactive cells (HNOFLO -9999.)
// of a reference run become NODATA; every grid reads back with the grid reader.
TEST_F(Transfer, DryAndInactiveCellsBecomeNoData) {
    const fs::path reference =
        fs::path(VELDRA_TEST_DATA_DIR) / "engine-cases/c05_inactive_and_dry/expected-fort.45";
    fs::copy_file(reference, headFile);
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 16, 16, 1, 2)) << results.error;
    ASSERT_EQ(results.written.size(), 2u);

    // Builds the expected cell values straight from the reference file, putting the NODATA value
    // in place of the two markers the comment above names.
    std::vector<double> expected;
    std::ifstream in(reference);
    for (std::string line; std::getline(in, line);) {
        for (const double value : fieldValues(line)) {
            expected.push_back(value == -2e20 || value == -9999 ? transferResults::kNoDataValue
                                                                : value);
        }
    }
    // Two layers of 16 × 16 cells must add up to 512 values, so a wrong field width in fieldValues
    // would fail here.
    ASSERT_EQ(expected.size(), 2u * 16 * 16);
    int noData = 0;
    for (std::size_t layer = 0; layer < 2; ++layer) {
        getGRID grid;
        // Each written grid is read back with getGRID, which checks the file is readable and not
        // only that its text looks right.
        ASSERT_TRUE(grid.readFile(results.written[layer].path)) << grid.error;
        ASSERT_EQ(grid.points.size(), 256u);
        for (std::size_t cell = 0; cell < 256; ++cell) {
            EXPECT_EQ(grid.points[cell], expected[layer * 256 + cell])
                << results.written[layer].path << " cell " << cell;
            noData += grid.points[cell] == transferResults::kNoDataValue;
        }
    }
    // More than 20 NODATA cells show that the reference run really contains the dry and inactive
    // cells this test is about.
    EXPECT_GT(noData, 20);
}

// A head file in meters: grids in the length unit of the layer surfaces, four significant
// digits, NODATA for dry and inactive cells whatever the unit.
struct UnitCase {
    const char* name;
    double lengthFactor;
    const char* unitName;
    const char* expectedRow;
    const char* expectedUnitText;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const UnitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TransferUnits : public Transfer, public testing::WithParamInterface<UnitCase> {};

// Eight fields in one line mix fixed and E notation, including -9999. and -0.2000E+21, which must
// become NODATA in every unit.
TEST_P(TransferUnits, HeadsAreWrittenInTheUnitOfTheSurfaces) {
    const UnitCase& unit = GetParam();
    writeFileText(headFile, "  45.00     -9999.      12.34     0.1234E-02-0.2000E+21-0.5000E-01"
                            "  0.000      1235.    \n");
    transferResults results(progress);
    // Must be called before the transfer. It sets the factor that head values are divided by and
    // the unit named in gridUnitText.
    results.setLengthUnit(unit.lengthFactor, unit.unitName);
    ASSERT_TRUE(transfer(results, 8, 1, 1, 1)) << results.error;
    const std::string grid = readFileText(exchange / "mfP0L0.asc");
    // Values are divided by the factor and written to four significant digits. For feet, 45 /
    // 0.3048 = 147.637… becomes 147.6, and 1235 / 0.3048 = 4051.8… becomes 4052.
    EXPECT_EQ(grid.substr(grid.find(kNoDataLine) + kNoDataLine.size()),
              std::string(unit.expectedRow) + "\n");
    EXPECT_EQ(results.gridUnitText(), unit.expectedUnitText);

    getGRID read;
    ASSERT_TRUE(read.readFile((exchange / "mfP0L0.asc").string())) << read.error;
    const double meters[] = {45.0, 0, 12.34, 0.001234, 0, -0.05, 0, 1235};
    // Cells 1 and 4 are NODATA and are checked separately below. Cell 6 is zero in every unit.
    for (std::size_t cell : {0u, 2u, 3u, 5u, 7u}) {
        EXPECT_TRUE(veldra::test::agreesToFourDigits(read.points[cell],
                                                     meters[cell] / unit.lengthFactor, 0.5))
            << cell << ": " << read.points[cell];
    }
    EXPECT_EQ(read.points[1], transferResults::kNoDataValue);
    EXPECT_EQ(read.points[4], transferResults::kNoDataValue);
}

// Meters and Undefined write the same numbers. Only the unit text differs, which tells the user
// whether any conversion took place.
INSTANTIATE_TEST_SUITE_P(
    LengthUnits, TransferUnits,
    testing::Values(
        UnitCase{"Feet", 0.3048, "feet", "147.6 -1e+30 40.49 0.004049 -1e+30 -0.164 0 4052",
                 "Heads in feet, the length unit of the layer surfaces"},
        UnitCase{"Centimeters", 0.01, "centimeters", "4500 -1e+30 1234 0.1234 -1e+30 -5 0 123500",
                 "Heads in centimeters, the length unit of the layer surfaces"},
        UnitCase{"Meters", 1.0, "meters", "45 -1e+30 12.34 0.001234 -1e+30 -0.05 0 1235",
                 "Heads in meters, the length unit of the layer surfaces"},
        UnitCase{"Undefined", 1.0, "undefined", "45 -1e+30 12.34 0.001234 -1e+30 -0.05 0 1235",
                 "Heads as MODFLOW computed them, not converted (no length unit was "
                 "chosen)"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

// A field that is not a number, or a line that ends before its last value, is reported with
// the head file, line and value; no grid is written, not even those before it.
TEST_F(Transfer, FieldsThatAreNotHeadsAreReportedBeforeAnyGridIsWritten) {
    // Two one-line arrays of three values. The first array is valid and the second line holds the
    // fault.
    struct Case {
        const char* secondArrayLine;
        const char* expected;
    };
    // Values are counted from 1. 1e999 overflows a double and is reported as not a number. A line
    // that stops after two fields is reported as ending before value 3.
    const Case cases[] = {
        {"  1.000      2.000    ***********", "line 2, value 3: \"***********\" is not a number"},
        {"  1.000      2.000       abc     ", "line 2, value 3: \"abc\" is not a number"},
        {"  1.000      2.000      1e999    ", "line 2, value 3: \"1e999\" is not a number"},
        {"  1.000      2.000    ", "line 2, value 3: the line ends before it"},
    };
    for (const Case& c : cases) {
        writeFileText(headFile, "  1.000      2.000      3.000    \n" +
                                    std::string(c.secondArrayLine) + "\n");
        transferResults results(progress);
        EXPECT_FALSE(transfer(results, 3, 1, 1, 2)) << c.secondArrayLine;
        EXPECT_NE(results.error.find("\"" + headFile.string() + "\", " + c.expected),
                  std::string::npos)
            << results.error;
        // progress is shared across the loop, so this shows that no case so far has asked a
        // question or reported a grid.
        EXPECT_TRUE(progress.nothingHappened());
        // Not even the valid first array was written, so the whole file is read before any grid
        // is.
        EXPECT_TRUE(writtenFiles().empty());
    }
}

TEST_F(Transfer, MissingHeadFileIsReportedBeforeAnything) {
    transferResults results(progress);
    EXPECT_FALSE(transfer(results, 12, 3, 1, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("does not exist"), std::string::npos) << results.error;
    EXPECT_TRUE(progress.nothingHappened());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, ShortHeadFileIsReportedBeforeAnyGridIsWritten) {
    // Two periods of two layers need four arrays; the file holds three and a half.
    const std::vector<std::string> lines = headLines(12, 3, 4);
    // Each array is 12 × 3 values at two lines per row, so 6 lines, and four arrays need 24.
    // Dropping the last 3 lines leaves 21, which the message must quote along with the 24 needed.
    writeFileText(headFile, joinLines(lines, 0, lines.size() - 3));
    transferResults results(progress);
    EXPECT_FALSE(transfer(results, 12, 3, 2, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("21 lines"), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("need 24"), std::string::npos) << results.error;
    EXPECT_TRUE(progress.nothingHappened());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, NothingSavedMeansNothingToDo) {
    // With zero periods or zero layers nothing is saved, so analyze_file_content succeeds with no
    // error. getPointsFromFile is never called and the head file does not even exist here.
    for (auto [periods, layers] : {std::pair{0L, 2L}, std::pair{2L, 0L}}) {
        transferResults results(progress);
        results.setFile(headFile.string(), exchange.string());
        results.setGridParams(12, 3, periods, layers, 0, 0, 1);
        EXPECT_TRUE(results.analyze_file_content());
        EXPECT_TRUE(results.error.empty());
    }
    EXPECT_TRUE(progress.nothingHappened());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, AGridThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    writeFileText(headFile, joinLines(headLines(2, 1, 2), 0, 2));
    // A non-empty directory in place of the first grid means that grid cannot be written.
    fs::create_directories(exchange / "mfP0L0.asc" / "in the way");
    transferResults results(progress);
    // The transfer still counts as a success: the failed grid is listed in writeProblems, and the
    // other grid is written.
    ASSERT_TRUE(transfer(results, 2, 1, 1, 2)) << results.error;
    ASSERT_EQ(results.writeProblems.size(), 1u);
    EXPECT_NE(results.writeProblems[0].find("mfP0L0.asc"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(exchange / "mfP0L0.asc"));
    EXPECT_TRUE(fs::is_regular_file(exchange / "mfP0L1.asc"));
    // written lists only the grids that were actually written, so its one entry is layer 1.
    EXPECT_EQ(writtenPaths(results), std::vector<std::string>{(exchange / "mfP0L1.asc").string()});
    EXPECT_EQ(results.written[0].layer, 1);
}

// A model of 40 periods and 3 layers whose grids exist from an earlier transfer: one
// question naming every grid in the way, then 120 reports and no further question.
TEST_F(Transfer, ExistingGridsAreAskedAboutOnceForTheWholeTransfer) {
    // Forty periods and three layers give 120 one-line arrays of two columns.
    writeFileText(headFile, joinLines(headLines(2, 1, 120), 0, 120));
    for (const char* name : {"mfP0L0.asc", "mfP39L2.asc", "mfP7L1.asc"}) {
        writeFileText(exchange / name, "earlier grid\n");
    }
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 40, 3)) << results.error;
    ASSERT_EQ(progress.questions.size(), 1u);
    // The question lists the grids in the order the transfer would write them (P0L0, P7L1, P39L2),
    // not in creation order or name order.
    EXPECT_EQ(progress.questions[0],
              (std::vector<std::string>{(exchange / "mfP0L0.asc").string(),
                                        (exchange / "mfP7L1.asc").string(),
                                        (exchange / "mfP39L2.asc").string()}));
    EXPECT_EQ(progress.reports.size(), 120u);
    EXPECT_EQ(results.written.size(), 120u);
    // Agreeing to replace means the earlier grids are overwritten.
    EXPECT_NE(readFileText(exchange / "mfP7L1.asc"), "earlier grid\n");
}

// Declining is not an error: the transfer returns true, but nothing is written, not even the three
// grids that did not exist yet.
TEST_F(Transfer, DecliningToReplaceLeavesEveryFileAsItWas) {
    writeFileText(headFile, joinLines(headLines(2, 1, 4), 0, 4));
    writeFileText(exchange / "mfP1L0.asc", "earlier grid\n");
    progress.replaceAnswer = false;
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 2, 2)) << results.error;
    EXPECT_TRUE(results.declinedReplacing);
    EXPECT_TRUE(results.written.empty());
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"mfP1L0.asc"});
    EXPECT_EQ(readFileText(exchange / "mfP1L0.asc"), "earlier grid\n");
}

// A head file with a field that is not a number is refused before the question is asked.
TEST_F(Transfer, ABrokenHeadFileIsRefusedBeforeAskingAboutExistingGrids) {
    // The second 11-character field is "abc", so reading fails before existing grids are looked
    // at.
    writeFileText(headFile, "  1.000        abc    \n");
    writeFileText(exchange / "mfP0L0.asc", "earlier grid\n");
    transferResults results(progress);
    EXPECT_FALSE(transfer(results, 2, 1, 1, 1));
    EXPECT_TRUE(progress.nothingHappened());
    EXPECT_EQ(readFileText(exchange / "mfP0L0.asc"), "earlier grid\n");
}

// With stopAfter 2 the transfer stops after the second report. The two grids already written, P0L0
// and P0L1, stay on disk, and stopped is set.
TEST_F(Transfer, StoppingKeepsTheGridsWrittenSoFar) {
    writeFileText(headFile, joinLines(headLines(2, 1, 4), 0, 4));
    progress.stopAfter = 2;
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 2, 2)) << results.error;
    EXPECT_TRUE(results.stopped);
    EXPECT_EQ(results.written.size(), 2u);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"mfP0L0.asc", "mfP0L1.asc"}));
}

} // namespace
