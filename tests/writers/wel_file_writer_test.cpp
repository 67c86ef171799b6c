/*
 * Checks how veldra::buildWelFile turns a model, one well list file per stress period and a
 * discharge unit into well file text, or into problems with empty text. Each list line gives x, y,
 * layer and rate; the point is mapped to a row and column by veldra::cellOfPoint and the rate
 * converted by the unit table. The first output line holds the largest per-period well count and
 * 0, then each period gives its count and 0 followed by "layer row column rate" lines. List files
 * are written into the fixture's temporary directory.
 */
#include "support/model_fixture.h"
#include "support/temp_dir.h"
#include "writers/wel_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A model with its lower-left corner at (1000, 2000), 10 rows and 10 columns of 100 m and two
// layers; each test writes its well lists into a directory of its own.
class WelFileWriterTest : public ::testing::Test {
protected:
    std::string writeFile(const std::string& name, const std::string& text) const {
        return directory.write(name, text);
    }

    static ModelState model(std::size_t periods) {
        return writtenModel(
            {.rows = 10, .columns = 10, .layers = 2, .periods = periods, .x = 1000.0, .y = 2000.0});
    }

    TempDir directory;
};

// With no periods, the largest count is 0 and no period blocks follow.
TEST_F(WelFileWriterTest, NoStressPeriodsGiveNoWells) {
    const auto result = veldra::buildWelFile(model(0), {}, 0);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, "0 0\n");
}

// A cell holds its west and south edges: a point on an inner edge belongs to the cell east
// and north of it; the grid's east and north boundaries and everything west or south of the
// grid (which truncation toward zero used to map into column 1 or the last row) lie outside.
TEST_F(WelFileWriterTest, PointsArePlacedIntoRowAndColumn) {
    struct Case {
        double x;
        double y;
        int row; // 0: outside the grid
        int column;
    };
    // Columns count east from x 1000 and rows count south from y 3000: (1250, 2050) gives column
    // floor(250 / 100) + 1 = 3 and row 10, while y 2100 lies on an inner edge and falls in row 9
    // to its north.
    const Case cases[] = {
        {1050, 2950, 1, 1},        {1250, 2050, 10, 3}, {1200, 2100, 9, 3}, {1000, 2000, 10, 1},
        {1999.99, 2999.99, 1, 10}, {1100, 2999, 1, 2},  {950, 2500, 0, 0},  {1500, 1950, 0, 0},
        {999.999, 2000, 0, 0},     {2000, 2500, 0, 0},  {1500, 3000, 0, 0}, {-5000, -5000, 0, 0},
    };
    const auto state = model(1);
    for (const auto& c : cases) {
        const auto cell = veldra::cellOfPoint(state, c.x, c.y);
        if (c.row == 0) {
            EXPECT_FALSE(cell.has_value()) << c.x << ", " << c.y;
        } else {
            ASSERT_TRUE(cell.has_value()) << c.x << ", " << c.y;
            EXPECT_EQ(cell->row, c.row) << c.x << ", " << c.y;
            EXPECT_EQ(cell->column, c.column) << c.x << ", " << c.y;
        }
    }
}

// The unit table's decimal constants fix the digits written; the sign is kept.
TEST_F(WelFileWriterTest, RatesAreConvertedWithTheUnitTable) {
    struct Case {
        int unit;
        double rate;
        const char* written;
    };
    const Case cases[] = {
        {0, -86.4, "-0.000999994"}, // m³/d
        {1, 1.0, "3.171e-08"},      // m³/a
        {2, -86.4, "-86.4"},        // m³/s
        {3, 1.0, "1.1574e-08"},     // l/d
        {4, 1.0, "3.171e-11"},      // l/a
        {5, -86.4, "-0.0864"},      // l/s
    };
    for (const auto& c : cases) {
        const std::string list =
            writeFile("wells.txt", "1050 2950 1 " + std::to_string(c.rate) + "\n");
        const auto result = veldra::buildWelFile(model(1), {list}, c.unit);
        ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
        EXPECT_EQ(result.text, "1 0\n1 0\n1 1 1 " + std::string(c.written) + "\n")
            << "unit " << c.unit;
    }
}

// Unit 2 (m³/s) leaves rates unchanged, so only the placement is converted: (1999, 2001) goes to
// row 10, column 10.
TEST_F(WelFileWriterTest, EachPeriodListsItsOwnWellsAndMxactwIsTheLargestCount) {
    // Layer 2.9 is written as layer 2, whereas 0.5 is refused in the problem cases.
    const std::string one = writeFile("one.txt", "1050 2950 2.9 -1\n");
    const std::string three = writeFile("three.txt", "1250 2050 1 -2\n"
                                                     "1200 2100 2 3\n"
                                                     "1999 2001 1 0\n");
    // An empty list gives the period a count of 0 and no well lines, and is not a problem.
    const std::string none = writeFile("none.txt", "");
    const auto result = veldra::buildWelFile(model(3), {one, three, none}, 2);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    // The largest count, 3 from the second period, heads the file.
    EXPECT_EQ(result.text, "3 0\n"
                           "1 0\n"
                           "2 1 1 -1\n"
                           "3 0\n"
                           "1 10 3 -2\n"
                           "2 9 3 3\n"
                           "1 10 10 0\n"
                           "0 0\n");
}

TEST_F(WelFileWriterTest, ProblemsNamePeriodFileAndLineAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string wells; // contents of the single period's well list; "MISSING": no file
        int unit;
        bool disWritten;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"DIS not written", "1050 2950 1 -1\n", 0, false, {"needs the DIS file"}},
        {"no unit chosen", "1050 2950 1 -1\n", -1, true, {"Please choose the discharge unit."}},
        {"unknown unit", "1050 2950 1 -1\n", 6, true, {"Please choose the discharge unit."}},
        {"one cell west of the grid",
         "1050 2950 1 -1\n950 2500 1 -1\n",
         0,
         true,
         {"Stress period 1: ", "list.txt\", line 2: the well at x 950, y 2500 lies outside"}},
        {"one cell south of the grid",
         "1500 1950 1 -1\n",
         0,
         true,
         {"list.txt\", line 1: the well at x 1500, y 1950 lies outside"}},
        {"layer 0", "1050 2950 0.5 -1\n", 0, true, {"list.txt\", line 1", "layer 0.5", "1 to 2"}},
        {"layer below the model", "1050 2950 3 -1\n", 0, true, {"layer 3, outside"}},
        {"malformed line", "1050 2950 1\n", 0, true, {"Stress period 1: ", "list.txt"}},
        {"list missing", "MISSING", 0, true, {"Stress period 1: ", "list.txt"}},
    };
    for (const auto& c : cases) {
        // Removing the file first ensures the "MISSING" case finds no list left over from an
        // earlier case.
        fs::remove(directory.path() / "list.txt");
        const std::string path = c.wells == "MISSING" ? (directory.path() / "list.txt").string()
                                                      : writeFile("list.txt", c.wells);
        auto state = model(1);
        state.disWritten = c.disWritten;
        const auto result = veldra::buildWelFile(state, {path}, c.unit);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_TRUE(result.text.empty()) << c.name;
        const std::string message = veldra::joinProblems(result.problems);
        for (const auto& part : c.expected) {
            // Each expected piece is searched for separately, so every message must name the
            // period, the file in quotes and the line number where the case gives them.
            EXPECT_NE(message.find(part), std::string::npos) << c.name << ": " << message;
        }
    }
}

// Unlike the table cases, this compares the whole message, which follows the shared stress-period
// wording with the label "Wells".
TEST_F(WelFileWriterTest, FewerWellListsThanStressPeriodsAreRefused) {
    const std::string list = writeFile("list.txt", "1050 2950 1 -1\n");
    const auto result = veldra::buildWelFile(model(3), {list}, 0);
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(veldra::joinProblems(result.problems),
              "Wells: 1 well list file for 3 stress periods; stress periods 2 to 3 have no well "
              "list file.");
}

} // namespace
