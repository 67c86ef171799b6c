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

class RecordingConfirmation : public TransferConfirmation {
public:
    void confirm(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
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
    RecordingConfirmation confirmation;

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

    transferResults results(confirmation);
    ASSERT_TRUE(transfer(results, shape.ncols, shape.nrows, shape.periods, shape.layers))
        << results.error;
    EXPECT_EQ(results.linesPerArray(), shape.linesPerArray);
    EXPECT_TRUE(results.writeProblems.empty());

    const std::string header = "ncols         " + std::to_string(shape.ncols) + "\nnrows         " +
                               std::to_string(shape.nrows) +
                               "\nxllcorner     500000\nyllcorner     5.2e+06\n"
                               "cellsize      50\nNODATA_value  -9999\n";
    std::vector<std::string> expectedConfirmations;
    int array = 0;
    for (int p = 0; p < shape.periods; ++p) {
        for (int q = 0; q < shape.layers; ++q, ++array) {
            const fs::path grid =
                exchange / ("mfP" + std::to_string(p) + "L" + std::to_string(q) + ".asc");
            expectedConfirmations.push_back("Write");
            expectedConfirmations.push_back(grid.string());
            EXPECT_EQ(readFile(grid),
                      header + joinLines(lines, array * shape.linesPerArray, shape.linesPerArray))
                << grid;
        }
    }
    EXPECT_EQ(confirmation.texts, expectedConfirmations);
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
    transferResults results(confirmation);
    ASSERT_TRUE(transfer(results, 3, 1, 2, 3)) << results.error;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < confirmation.texts.size(); i += 2) {
        names.push_back(fs::path(confirmation.texts[i]).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mfP0L0.asc", "mfP0L1.asc", "mfP0L2.asc",
                                               "mfP1L0.asc", "mfP1L1.asc", "mfP1L2.asc"}));
}

TEST_F(Transfer, CopiesLinesWithoutTheirCarriageReturns) {
    const std::vector<std::string> lines = headLines(12, 2, 1);
    writeFile(headFile, joinLines(lines, 0, lines.size(), "\r\n"));
    transferResults results(confirmation);
    ASSERT_TRUE(transfer(results, 12, 2, 1, 1)) << results.error;
    const std::string grid = readFile(exchange / "mfP0L0.asc");
    EXPECT_EQ(grid.substr(grid.find("-9999\n") + 6), joinLines(lines, 0, lines.size()));
}

TEST_F(Transfer, ReadsALastLineWithoutLineEnd) {
    const std::vector<std::string> lines = headLines(4, 2, 1);
    writeFile(headFile, lines[0] + "\n" + lines[1]);
    transferResults results(confirmation);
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
    transferResults results(confirmation);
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
    transferResults results(confirmation);
    ASSERT_TRUE(transfer(results, 40, 30, 2, 2, 500000, 5200000, 50)) << results.error;
    for (const char* name : {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"}) {
        EXPECT_EQ(readFile(exchange / name), readFile(demo / "exchange" / name)) << name;
    }
}

TEST_F(Transfer, MissingHeadFileIsReportedBeforeAnything) {
    transferResults results(confirmation);
    EXPECT_FALSE(transfer(results, 12, 3, 1, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("does not exist"), std::string::npos) << results.error;
    EXPECT_TRUE(confirmation.texts.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, ShortHeadFileIsReportedBeforeAnyGridIsWritten) {
    // Two periods of two layers need four arrays; the file holds three and a half.
    const std::vector<std::string> lines = headLines(12, 3, 4);
    writeFile(headFile, joinLines(lines, 0, lines.size() - 3));
    transferResults results(confirmation);
    EXPECT_FALSE(transfer(results, 12, 3, 2, 2));
    EXPECT_NE(results.error.find(headFile.string()), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("21 lines"), std::string::npos) << results.error;
    EXPECT_NE(results.error.find("need 24"), std::string::npos) << results.error;
    EXPECT_TRUE(confirmation.texts.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, NothingSavedMeansNothingToDo) {
    for (auto [periods, layers] : {std::pair{0L, 2L}, std::pair{2L, 0L}}) {
        transferResults results(confirmation);
        results.setFile(headFile.string(), exchange.string());
        results.setGridParams(12, 3, periods, layers, 0, 0, 1);
        EXPECT_TRUE(results.analyze_file_content());
        EXPECT_TRUE(results.error.empty());
    }
    EXPECT_TRUE(confirmation.texts.empty());
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Transfer, AGridThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    writeFile(headFile, joinLines(headLines(2, 1, 2), 0, 2));
    fs::create_directories(exchange / "mfP0L0.asc" / "in the way");
    transferResults results(confirmation);
    ASSERT_TRUE(transfer(results, 2, 1, 1, 2)) << results.error;
    ASSERT_EQ(results.writeProblems.size(), 1u);
    EXPECT_NE(results.writeProblems[0].find("mfP0L0.asc"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(exchange / "mfP0L0.asc"));
    EXPECT_TRUE(fs::is_regular_file(exchange / "mfP0L1.asc"));
}

} // namespace
