#include "results/transfer2gis.h"

#include "support/core/temporary_directory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Records what the transfer asks and reports; answers the overwrite question with
// `replaceAnswer` and stops after `stopAfter` grids when that is set.
class RecordingProgress : public TransferProgress {
public:
    bool replaceExisting(const std::vector<std::string>& existing) override {
        questions.push_back(existing);
        return replaceAnswer;
    }
    bool gridDone(std::size_t done, std::size_t total, const std::string& file) override {
        reports.push_back(file);
        totals.push_back(total);
        return stopAfter == 0 || done < stopAfter;
    }
    bool replaceAnswer = true;
    std::size_t stopAfter = 0;
    std::vector<std::vector<std::string>> questions;
    std::vector<std::string> reports;
    std::vector<std::size_t> totals;
};

// One line of a head file as MODFLOW writes it with (10G11.4): `count` fields of eleven
// characters, each value unique to its array, row, line and column so that any misplaced
// line shows. Fields keep their leading and trailing blanks.
std::string headLine(int array, int row, int line, int count) {
    std::string text;
    for (int column = 0; column < count; ++column) {
        char field[64];
        std::snprintf(field, sizeof field, "%6d.%d   ", array * 10000 + row * 10 + line,
                      column % 10);
        text += field;
    }
    return text;
}

// The lines of every array, in file order.
std::vector<std::string> headLines(int ncols, int nrows, int arrays) {
    std::vector<std::string> lines;
    for (int array = 0; array < arrays; ++array) {
        for (int row = 0; row < nrows; ++row) {
            for (int first = 0, line = 0; first < ncols; first += 10, ++line) {
                lines.push_back(headLine(array, row, line, std::min(10, ncols - first)));
            }
        }
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t count,
                      const char* lineEnd = "\n") {
    std::string text;
    for (std::size_t i = from; i < from + count && i < lines.size(); ++i) {
        text += lines[i] + lineEnd;
    }
    return text;
}

class Transfer : public testing::Test {
protected:
    veldra::test::TemporaryDirectory scratch;
    fs::path headFile = scratch.path() / "mf_pre" / "fort.45";
    fs::path exchange = scratch.path() / "exchange";
    RecordingProgress progress;

    void SetUp() override {
        fs::create_directories(headFile.parent_path());
        fs::create_directories(exchange);
    }

    // Runs the transfer as the button does; false when it reported a problem.
    bool transfer(transferResults& results, long ncols, long nrows, long periods, long layers,
                  double x = 500000, double y = 5200000, double size = 50) {
        results.setFile(headFile.string(), exchange.string());
        results.setGridParams(ncols, nrows, periods, layers, x, y, size);
        return results.getPointsFromFile() && results.analyze_file_content();
    }

    std::vector<std::string> writtenFiles() const {
        std::vector<std::string> names;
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
    int linesPerArray;
};

class TransferShapes : public Transfer, public testing::WithParamInterface<ShapeCase> {};

TEST_P(TransferShapes, SplitsTheHeadFileIntoGridsInOrder) {
    const ShapeCase& shape = GetParam();
    const int arrays = shape.periods * shape.layers;
    const std::vector<std::string> lines = headLines(shape.ncols, shape.nrows, arrays);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(arrays * shape.linesPerArray));
    writeFile(headFile, joinLines(lines, 0, lines.size()) + "lines after the last array\n");

    transferResults results(progress);
    ASSERT_TRUE(transfer(results, shape.ncols, shape.nrows, shape.periods, shape.layers))
        << results.error;
    EXPECT_EQ(results.linesPerArray(), shape.linesPerArray);
    EXPECT_TRUE(results.writeProblems.empty());

    const std::string header = "ncols         " + std::to_string(shape.ncols) + "\nnrows         " +
                               std::to_string(shape.nrows) +
                               "\nxllcorner     500000\nyllcorner     5.2e+06\n"
                               "cellsize      50\nNODATA_value  -9999\n";
    std::vector<std::string> expectedReports;
    int array = 0;
    for (int p = 0; p < shape.periods; ++p) {
        for (int q = 0; q < shape.layers; ++q, ++array) {
            const fs::path grid =
                exchange / ("mfP" + std::to_string(p) + "L" + std::to_string(q) + ".asc");
            expectedReports.push_back(grid.string());
            EXPECT_EQ(readFile(grid),
                      header + joinLines(lines, array * shape.linesPerArray, shape.linesPerArray))
                << grid;
        }
    }
    // One report per grid and no question when nothing existed.
    EXPECT_EQ(progress.reports, expectedReports);
    EXPECT_TRUE(progress.questions.empty());
    EXPECT_EQ(progress.totals.back(), static_cast<std::size_t>(arrays));
    ASSERT_EQ(results.written.size(), static_cast<std::size_t>(arrays));
    EXPECT_EQ(results.written.back().period, shape.periods - 1);
    EXPECT_EQ(results.written.back().layer, shape.layers - 1);
    EXPECT_EQ(results.written.back().path, expectedReports.back());
    EXPECT_EQ(writtenFiles().size(), static_cast<std::size_t>(arrays));
}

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
    writeFile(headFile, joinLines(headLines(3, 1, 6), 0, 6));
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 3, 1, 2, 3)) << results.error;
    std::vector<std::string> names;
    for (const WrittenGrid& grid : results.written) {
        names.push_back(fs::path(grid.path).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mfP0L0.asc", "mfP0L1.asc", "mfP0L2.asc",
                                               "mfP1L0.asc", "mfP1L1.asc", "mfP1L2.asc"}));
}

TEST_F(Transfer, CopiesLinesWithoutTheirCarriageReturns) {
    const std::vector<std::string> lines = headLines(12, 2, 1);
    writeFile(headFile, joinLines(lines, 0, lines.size(), "\r\n"));
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 12, 2, 1, 1)) << results.error;
    const std::string grid = readFile(exchange / "mfP0L0.asc");
    EXPECT_EQ(grid.substr(grid.find("-9999\n") + 6), joinLines(lines, 0, lines.size()));
}

TEST_F(Transfer, ReadsALastLineWithoutLineEnd) {
    const std::vector<std::string> lines = headLines(4, 2, 1);
    writeFile(headFile, lines[0] + "\n" + lines[1]);
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 4, 2, 1, 1)) << results.error;
    EXPECT_NE(readFile(exchange / "mfP0L0.asc").find(lines[1] + "\n"), std::string::npos);
}

struct HeaderCase {
    const char* name;
    double x;
    double y;
    double size;
    const char* expected;
};

class TransferHeaders : public Transfer, public testing::WithParamInterface<HeaderCase> {};

TEST_P(TransferHeaders, KeepTheGridInPlace) {
    writeFile(headFile, headLine(0, 0, 0, 2) + "\n");
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 1, 1, GetParam().x, GetParam().y, GetParam().size))
        << results.error;
    EXPECT_EQ(readFile(exchange / "mfP0L0.asc"), std::string("ncols         2\nnrows         1\n") +
                                                     GetParam().expected + "NODATA_value  -9999\n" +
                                                     headLine(0, 0, 0, 2) + "\n");
}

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
    const fs::path demo = fs::path(VELDRA_TEST_DATA_DIR) / "demo/expected";
    fs::copy_file(demo / "fort.45", headFile);
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 40, 30, 2, 2, 500000, 5200000, 50)) << results.error;
    for (const char* name : {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"}) {
        EXPECT_EQ(readFile(exchange / name), readFile(demo / "exchange" / name)) << name;
    }
}

TEST_F(Transfer, MissingHeadFileIsReportedBeforeAnything) {
    transferResults results(progress);
    EXPECT_FALSE(transfer(results, 12, 3, 1, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("does not exist"), std::string::npos) << results.error;
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_TRUE(progress.questions.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, ShortHeadFileIsReportedBeforeAnyGridIsWritten) {
    // Two periods of two layers need four arrays; the file holds three and a half.
    const std::vector<std::string> lines = headLines(12, 3, 4);
    writeFile(headFile, joinLines(lines, 0, lines.size() - 3));
    transferResults results(progress);
    EXPECT_FALSE(transfer(results, 12, 3, 2, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("21 lines"), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("need 24"), std::string::npos) << results.error;
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_TRUE(progress.questions.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, NothingSavedMeansNothingToDo) {
    for (auto [periods, layers] : {std::pair{0L, 2L}, std::pair{2L, 0L}}) {
        transferResults results(progress);
        results.setFile(headFile.string(), exchange.string());
        results.setGridParams(12, 3, periods, layers, 0, 0, 1);
        EXPECT_TRUE(results.analyze_file_content());
        EXPECT_TRUE(results.error.empty());
    }
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_TRUE(progress.questions.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, AGridThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    writeFile(headFile, joinLines(headLines(2, 1, 2), 0, 2));
    fs::create_directories(exchange / "mfP0L0.asc" / "in the way");
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 1, 2)) << results.error;
    ASSERT_EQ(results.writeProblems.size(), 1u);
    EXPECT_NE(results.writeProblems[0].find("mfP0L0.asc"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(exchange / "mfP0L0.asc"));
    EXPECT_TRUE(fs::is_regular_file(exchange / "mfP0L1.asc"));
    ASSERT_EQ(results.written.size(), 1u);
    EXPECT_EQ(results.written[0].layer, 1);
}

// A model of 40 periods and 3 layers whose grids exist from an earlier transfer: one
// question naming every grid in the way, then 120 reports and no further question.
TEST_F(Transfer, ExistingGridsAreAskedAboutOnceForTheWholeTransfer) {
    writeFile(headFile, joinLines(headLines(2, 1, 120), 0, 120));
    for (const char* name : {"mfP0L0.asc", "mfP39L2.asc", "mfP7L1.asc"}) {
        writeFile(exchange / name, "earlier grid\n");
    }
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 40, 3)) << results.error;
    ASSERT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(progress.questions[0],
              (std::vector<std::string>{(exchange / "mfP0L0.asc").string(),
                                        (exchange / "mfP7L1.asc").string(),
                                        (exchange / "mfP39L2.asc").string()}));
    EXPECT_EQ(progress.reports.size(), 120u);
    EXPECT_EQ(results.written.size(), 120u);
    EXPECT_NE(readFile(exchange / "mfP7L1.asc"), "earlier grid\n");
}

TEST_F(Transfer, DecliningToReplaceLeavesEveryFileAsItWas) {
    writeFile(headFile, joinLines(headLines(2, 1, 4), 0, 4));
    writeFile(exchange / "mfP1L0.asc", "earlier grid\n");
    progress.replaceAnswer = false;
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 2, 2)) << results.error;
    EXPECT_TRUE(results.declinedReplacing);
    EXPECT_TRUE(results.written.empty());
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"mfP1L0.asc"});
    EXPECT_EQ(readFile(exchange / "mfP1L0.asc"), "earlier grid\n");
}

TEST_F(Transfer, StoppingKeepsTheGridsWrittenSoFar) {
    writeFile(headFile, joinLines(headLines(2, 1, 4), 0, 4));
    progress.stopAfter = 2;
    transferResults results(progress);
    ASSERT_TRUE(transfer(results, 2, 1, 2, 2)) << results.error;
    EXPECT_TRUE(results.stopped);
    EXPECT_EQ(results.written.size(), 2u);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"mfP0L0.asc", "mfP0L1.asc"}));
}

} // namespace
