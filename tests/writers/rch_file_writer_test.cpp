/*
 * Checks how veldra::buildRchFile turns a model state, one recharge entry per stress period and a
 * unit index into recharge file text, or into problems with empty text. Each test builds a
 * one-layer 2-by-3 model through the fixture, marks periods as constant (kind 1) or grid file
 * (kind -1) in the state's recharge vectors, and writes any grid files into the fixture's
 * temporary directory. Successful output starts with "3 0", then gives each period a "0 0" line
 * followed by either a CONSTANT line or an INTERNAL block of converted grid rows.
 */
#include "support/model_fixture.h"
#include "support/temp_dir.h"
#include "writers/rch_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A directory of its own for each test's grid files, removed afterwards.
class RchFileWriterTest : public ::testing::Test {
protected:
    std::string writeFile(const std::string& name, const std::string& text) const {
        return directory.write(name, text);
    }

    // A model of 2 rows and 3 columns whose DIS file has `periods` stress periods.
    static ModelState model(std::size_t periods) {
        return writtenModel({.rows = 2, .columns = 3, .layers = 1, .periods = periods});
    }

    // Kind 1 marks a period as constant; its written value is taken from rechargeConstants, not
    // from the text of the period's entry.
    static void setConstant(ModelState& state, std::size_t period, double value) {
        state.rechargeKinds[period] = 1;
        state.rechargeConstants[period] = value;
    }

    TempDir directory;
};

// An ESRI ASCII grid with six header lines and two rows of three values, matching the 2-by-3 model
// so it passes the size check.
const std::string kGrid2x3 = "ncols         3\n"
                             "nrows         2\n"
                             "xllcorner     0\n"
                             "yllcorner     0\n"
                             "cellsize      100\n"
                             "NODATA_value  -9999\n"
                             "1 2 3\n"
                             "4 5 6\n";

// With no periods only the first line is written, with no period blocks after it.
TEST_F(RchFileWriterTest, NoStressPeriodsGiveOnlyTheHeader) {
    const auto result = veldra::buildRchFile(model(0), {}, 0);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, "3 0\n");
}

// The unit table's decimal constants fix the digits written.
TEST_F(RchFileWriterTest, ConstantRechargeIsConvertedWithTheUnitTable) {
    struct Case {
        int unit;
        double constant;
        const char* line;
    };
    const Case cases[] = {
        {0, 100.0, "CONSTANT 3.171e-09"}, // mm/a
        {1, 1.0, "CONSTANT 1.1574e-07"},  // cm/d
        {2, 1.0, "CONSTANT 1.1574e-08"},  // mm/d
        {3, 100.0, "CONSTANT 100"},       // m/s
        {4, 1.0, "CONSTANT 1.1574e-05"},  // m/d
    };
    // A fresh model for each case keeps one unit's result from affecting the next.
    for (const auto& c : cases) {
        auto state = model(1);
        setConstant(state, 0, c.constant);
        // The entry text "CONSTANT x" is not a number, yet the line holds the converted constant:
        // for unit 0, 100 becomes 3.171e-09.
        const auto result = veldra::buildRchFile(state, {"CONSTANT x"}, c.unit);
        ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
        EXPECT_EQ(result.text, "3 0\n0 0\n" + std::string(c.line) + "\n") << "unit " << c.unit;
    }
}

TEST_F(RchFileWriterTest, DistributionFilePeriodWritesTheGridRowByRowConverted) {
    auto state = model(2);
    setConstant(state, 0, 2.0);
    // Kind -1 makes period 2 read its values from the grid file given as its entry.
    state.rechargeKinds[1] = -1;
    const std::string grid = writeFile("recharge.asc", kGrid2x3);
    // With unit 4 (m/d), each value is multiplied by 1.1574e-05, so the constant 2 gives
    // 2.3148e-05 and grid value 5 gives 5.787e-05, with the trailing zero dropped.
    const auto result = veldra::buildRchFile(state, {"CONSTANT 2", grid}, 4); // m/d
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    // Grid rows are written in file order, and every value, the last included, is followed by a
    // space.
    EXPECT_EQ(result.text, "3 0\n"
                           "0 0\n"
                           "CONSTANT 2.3148e-05\n"
                           "0 0\n"
                           "INTERNAL 1.0 (FREE)\n"
                           "1.1574e-05 2.3148e-05 3.4722e-05 \n"
                           "4.6296e-05 5.787e-05 6.9444e-05 \n");
}

TEST_F(RchFileWriterTest, ProblemsNamePeriodAndFileAndNothingIsWritten) {
    struct Case {
        const char* name;
        void (*prepare)(ModelState&);
        std::vector<std::string> entries; // "GRID" and "WIDE" stand for the files written below
        int unit;
        const char* expected;
    };
    const Case cases[] = {
        {"DIS not written",
         [](ModelState& s) { s.disWritten = false; },
         {"CONSTANT 1"},
         3,
         "needs the DIS file"},
        {"no unit chosen",
         [](ModelState&) {},
         {"CONSTANT 1"},
         -1,
         "Please choose the recharge unit."},
        {"unknown unit", [](ModelState&) {}, {"CONSTANT 1"}, 5, "Please choose the recharge unit."},
        {"fewer entries than periods",
         [](ModelState& s) {
             // Growing the period vectors to three leaves the single entry covering period 1 only,
             // so periods 2 to 3 are reported.
             s.timeStepCounts.assign(3, 1);
             s.rechargeKinds.assign(3, 1);
             s.rechargeConstants.assign(3, 1.0);
         },
         {"CONSTANT 1"},
         3,
         "stress periods 2 to 3 have no recharge entry"},
        {"kind never recorded",
         [](ModelState& s) { s.rechargeKinds[0] = 0; },
         {"CONSTANT 1"},
         3,
         "Stress period 1: the recharge entry \"CONSTANT 1\" has no recorded kind"},
        {"grid missing",
         [](ModelState& s) { s.rechargeKinds[0] = -1; },
         {"MISSING"},
         3,
         "Stress period 1: "},
        {"grid of another size",
         [](ModelState& s) { s.rechargeKinds[0] = -1; },
         {"WIDE"},
         3,
         "has 2 rows and 4 columns, the model grid 2 rows and 3 columns"},
    };
    // Four columns against the model's three trigger the size problem; the file is written once
    // and shared by the cases.
    const std::string wide = writeFile("wide.asc", "ncols 4\nnrows 2\nxllcorner 0\nyllcorner 0\n"
                                                   "cellsize 100\nNODATA_value -9999\n"
                                                   "1 2 3 4\n5 6 7 8\n");
    for (const auto& c : cases) {
        auto state = model(1);
        setConstant(state, 0, 1.0);
        c.prepare(state);
        std::vector<std::string> entries;
        for (const auto& entry : c.entries) {
            // Placeholders are swapped for real paths here, since the case table is built before
            // the directory's files exist.
            entries.push_back(entry == "WIDE"      ? wide
                              : entry == "MISSING" ? (directory.path() / "missing.asc").string()
                                                   : entry);
        }
        const auto result = veldra::buildRchFile(state, entries, c.unit);
        EXPECT_FALSE(result.ok()) << c.name;
        // On any problem the text stays empty, so no partial recharge file can be written.
        EXPECT_TRUE(result.text.empty()) << c.name;
        EXPECT_NE(veldra::joinProblems(result.problems).find(c.expected), std::string::npos)
            << c.name << ": " << veldra::joinProblems(result.problems);
    }
}

// The table case above checks only the period prefix; this checks that the message also names the
// missing file.
TEST_F(RchFileWriterTest, MissingGridMessageNamesTheFile) {
    auto state = model(1);
    state.rechargeKinds[0] = -1;
    const std::string missing = (directory.path() / "missing.asc").string();
    const auto result = veldra::buildRchFile(state, {missing}, 3);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(veldra::joinProblems(result.problems).find("missing.asc"), std::string::npos);
}

} // namespace
