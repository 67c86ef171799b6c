/*
 * Checks buildDisFile. It takes a list of ESRI ASCII surface grids (model top first, then one
 * bottom per layer) and free-text stress-period entries, scales elevations and period lengths by
 * the selected units, and returns the DIS text, unit warnings, problems and a DisStateUpdate. Each
 * test writes its grids through the fixture helpers, calls buildDisFile with the fixture's
 * ModelState and compares the text, warnings and update fields. A failed build must return empty
 * text and an update without tables. applyDisUpdate must resize the per-surface and per-period
 * tables in ModelState while keeping the entries already made.
 */
#include "writers/dis_file_writer.h"

#include "support/core/temporary_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Values are in row-major order and must hold rows × columns entries, because writeGrid reads
// index row * columns + column without checking the size.
struct GridSpec {
    int rows;
    int columns;
    std::vector<double> values;
};

// Each test writes its grids into a temporary directory of its own.
class DisFileWriterTest : public ::testing::Test {
protected:
    // Gives the state a project; the NoProjectYet case clears both fields to get the "File > New
    // Project" problem, so every build meant to succeed relies on these being set.
    void SetUp() override {
        state.preDirectory = (directory / "mf_pre").string();
        state.projectName = "model1";
    }
    // Binary mode writes the text byte for byte with no newline translation; the full path is
    // returned as a string, ready for DisFileInput.
    std::string writeFile(const std::string& name, const std::string& text) {
        const fs::path path = directory / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // An ESRI ASCII grid in the standard layout with cell size 100.
    std::string writeGrid(const std::string& name, const GridSpec& grid) {
        // The fixed corner 3500000, 5500000.5 and cell size 100 are read back by the first test as
        // xLowerLeft, yLowerLeft, cellWidth and cellHeight; the .5 shows the corner is parsed as a
        // fraction.
        std::string text = "ncols         " + std::to_string(grid.columns) + "\nnrows         " +
                           std::to_string(grid.rows) +
                           "\nxllcorner     3500000\nyllcorner     5500000.5\n"
                           "cellsize      100\nNODATA_value  -9999\n";
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                char value[32];
                // %.17g prints enough digits for a double to read back unchanged, so the expected
                // file values compare exactly; every value is followed by one space.
                std::snprintf(value, sizeof value, "%.17g ",
                              grid.values[static_cast<std::size_t>(row * grid.columns + column)]);
                text += value;
            }
            text += '\n';
        }
        return writeFile(name, text);
    }

    std::vector<std::string> writeGrids(const std::vector<GridSpec>& grids) {
        std::vector<std::string> paths;
        for (const GridSpec& grid : grids) {
            // Files are named by list position (surface0.asc, surface1.asc, ...) because
            // paths.size() is read before the push.
            paths.push_back(writeGrid("surface" + std::to_string(paths.size()) + ".asc", grid));
        }
        return paths;
    }

    // Declared before directory: members initialize in declaration order, so the temporary
    // directory exists when directory is bound from it.
    veldra::test::TemporaryDirectory temporary;
    const fs::path& directory = temporary.path();
    ModelState state;
};

// Both grids are 2 rows by 3 columns with the top 10 above the bottom in every cell; the problem
// fixture reuses them as top.asc and bottom1.asc.
const GridSpec kTop2x3{2, 3, {10, 11, 12, 13, 14, 15}};
const GridSpec kBottom2x3{2, 3, {0, 1, 2, 3, 4, 5}};

// Unit selections as passed in DisFileInput; the unit cases show selection 2 leaves lengths
// unscaled and selection 4 scales period lengths by 86400.
constexpr int kMeters = 2;
constexpr int kDays = 4;

// Two surfaces make one layer, so the header reads 1 layer, 2 rows, 3 columns and 1 period,
// followed by the time and length codes checked below. The period line is the length in seconds,
// 30 × 86400 = 2.592e+06, then the entry as typed; 30 / 1 gives the 30 steps.
TEST_F(DisFileWriterTest, WritesTwoSurfacesAndOnePeriodInMetersAndDays) {
    veldra::DisFileInput input;
    input.surfacePaths = writeGrids({kTop2x3, kBottom2x3});
    input.periodEntries = {"30 1 Ss"};
    input.lengthUnitSelection = kMeters;
    input.timeUnitSelection = kDays;

    const veldra::DisFileResult result = veldra::buildDisFile(input, state);

    ASSERT_TRUE(result.file.ok()) << veldra::joinProblems(result.file.problems);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(result.file.text, "1 2 3 1 1 2\n"
                                "0 \n"
                                "CONSTANT 100\n"
                                "CONSTANT 100\n"
                                "INTERNAL 1.0 (FREE) 12\n"
                                "10 11 12 \n"
                                "13 14 15 \n"
                                "INTERNAL 1.0 (FREE) 12\n"
                                "0 1 2 \n"
                                "3 4 5 \n"
                                "2.592e+06 30 1 Ss\n");
    const veldra::DisStateUpdate& update = result.update;
    EXPECT_EQ(update.rowCount, 2);
    EXPECT_EQ(update.columnCount, 3);
    EXPECT_EQ(update.cellCount, 6);
    EXPECT_EQ(update.cellWidth, 100.0);
    EXPECT_EQ(update.cellHeight, 100.0);
    EXPECT_EQ(update.xLowerLeft, 3500000.0);
    EXPECT_EQ(update.yLowerLeft, 5500000.5);
    EXPECT_EQ(update.lengthUnitCode, 2);
    EXPECT_EQ(update.timeUnitCode, 1);
    EXPECT_THAT(update.timeStepCounts, ElementsAre(30));
    // An entry ending in Ss leaves anyPeriodTransient false; only the cases with a Tr entry expect
    // it true.
    EXPECT_FALSE(update.anyPeriodTransient);
}

// One conversion case: the selections go into DisFileInput, and the expected fields are compared
// with the text, warnings and update.
struct UnitCase {
    const char* name;
    std::vector<GridSpec> surfaces;
    std::vector<std::string> periods;
    int lengthSelection;
    int timeSelection;
    std::string expectedText;
    std::vector<std::string> expectedWarnings;
    double expectedLengthFactor;
    const char* expectedLengthUnit;
    double expectedTimeFactor;
    std::vector<int> expectedSteps;
    bool expectedTransient;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const UnitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// The cell size 100 appears unscaled even when elevations are converted, as the feet case shows.
const std::string kHeader1x2 = "CONSTANT 100\nCONSTANT 100\n";
const std::string kControl = "INTERNAL 1.0 (FREE) 12\n";

// Feet: 100 × 0.3048 = 30.48 and 50 × 0.3048 = 15.24, yet the header still ends "1 2", so the file
// holds converted values. Years: 1 × 31536000 = 3.1536e+07 s and 1 / 0.25 = 4 steps. Truncation:
// 10 / 3 gives 3 steps. Selections 0 and -1 warn about length first, then time, and use factor 1,
// so 60 / 30 = 2 steps. One surface gives 0 layers and an empty layer line; no periods give no
// period lines.
const UnitCase kUnitCases[] = {
    {"FeetConvertElevationsButNotCellSize",
     {{1, 2, {100, 200}}, {1, 2, {0, 50}}},
     {"30 1 Ss"},
     1,
     kDays,
     "1 1 2 1 1 2\n0 \n" + kHeader1x2 + kControl + "30.48 60.96 \n" + kControl + "0 15.24 \n" +
         "2.592e+06 30 1 Ss\n",
     {},
     0.3048,
     "feet",
     86400.0,
     {30},
     false},
    {"Centimeters",
     {{1, 2, {250, 1000}}, {1, 2, {-100, 0.5}}},
     {"30 1 Ss"},
     3,
     kDays,
     "1 1 2 1 1 2\n0 \n" + kHeader1x2 + kControl + "2.5 10 \n" + kControl + "-1 0.005 \n" +
         "2.592e+06 30 1 Ss\n",
     {},
     0.01,
     "centimeters",
     86400.0,
     {30},
     false},
    {"YearsWithQuarterSteps",
     {{1, 2, {1, 2}}, {1, 2, {0, 0}}},
     {"1 0.25 Tr"},
     kMeters,
     5,
     "1 1 2 1 1 2\n0 \n" + kHeader1x2 + kControl + "1 2 \n" + kControl + "0 0 \n" +
         "3.1536e+07 4 1 Tr\n",
     {},
     1.0,
     "meters",
     31536000.0,
     {4},
     true},
    {"StepCountIsTruncated",
     {{1, 2, {1, 2}}, {1, 2, {0, 0}}},
     {"10 3 Ss", "2 1 Tr"},
     kMeters,
     kDays,
     "1 1 2 2 1 2\n0 \n" + kHeader1x2 + kControl + "1 2 \n" + kControl + "0 0 \n" +
         "864000 3 1 Ss\n172800 2 1 Tr\n",
     {},
     1.0,
     "meters",
     86400.0,
     {3, 2},
     true},
    {"UndefinedUnitsWarnInOrderAndUseFactorOne",
     {{1, 2, {1.5, 2}}, {1, 2, {0, 0}}},
     {"60 30 Ss"},
     0,
     0,
     "1 1 2 1 1 2\n0 \n" + kHeader1x2 + kControl + "1.5 2 \n" + kControl + "0 0 \n" + "60 2 1 Ss\n",
     {"Please set length units!", "Please set time units!"},
     1.0,
     "undefined",
     1.0,
     {2},
     false},
    {"NoSelectionIsUndefined",
     {{1, 2, {1.5, 2}}, {1, 2, {0, 0}}},
     {"60 30 Ss"},
     -1,
     -1,
     "1 1 2 1 1 2\n0 \n" + kHeader1x2 + kControl + "1.5 2 \n" + kControl + "0 0 \n" + "60 2 1 Ss\n",
     {"Please set length units!", "Please set time units!"},
     1.0,
     "undefined",
     1.0,
     {2},
     false},
    {"OneSurfaceHasNoLayers",
     {{1, 2, {7, 8}}},
     {"1 1 Ss"},
     kMeters,
     1,
     "0 1 2 1 1 2\n\n" + kHeader1x2 + kControl + "7 8 \n" + "1 1 1 Ss\n",
     {},
     1.0,
     "meters",
     1.0,
     {1},
     false},
    {"NoPeriods",
     {{1, 2, {1, 2}}, {1, 2, {0, 0}}, {1, 2, {-1, -2}}},
     {},
     kMeters,
     kDays,
     "2 1 2 0 1 2\n0 0 \n" + kHeader1x2 + kControl + "1 2 \n" + kControl + "0 0 \n" + kControl +
         "-1 -2 \n",
     {},
     1.0,
     "meters",
     86400.0,
     {},
     false},
};

// Shares the fixture so each case gets its own temporary directory and project state.
class DisFileUnitTest : public DisFileWriterTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(DisFileUnitTest, WritesConvertedFile) {
    const UnitCase& testCase = GetParam();
    veldra::DisFileInput input;
    input.surfacePaths = writeGrids(testCase.surfaces);
    input.periodEntries = testCase.periods;
    input.lengthUnitSelection = testCase.lengthSelection;
    input.timeUnitSelection = testCase.timeSelection;

    const veldra::DisFileResult result = veldra::buildDisFile(input, state);

    // Fatal, so a failed build prints its joined problems instead of going on to compare empty
    // text.
    ASSERT_TRUE(result.file.ok()) << veldra::joinProblems(result.file.problems);
    EXPECT_EQ(result.file.text, testCase.expectedText);
    EXPECT_THAT(result.warnings, ElementsAreArray(testCase.expectedWarnings));
    EXPECT_EQ(result.update.lengthFactor, testCase.expectedLengthFactor);
    EXPECT_EQ(result.update.lengthUnitName, testCase.expectedLengthUnit);
    EXPECT_EQ(result.update.timeFactor, testCase.expectedTimeFactor);
    EXPECT_THAT(result.update.timeStepCounts, ElementsAreArray(testCase.expectedSteps));
    EXPECT_EQ(result.update.anyPeriodTransient, testCase.expectedTransient);
    // Per-surface tables are sized by the surface count (top included) and recharge tables by the
    // period count, which is zero in NoPeriods.
    EXPECT_EQ(result.update.horConductKinds.size(), testCase.surfaces.size());
    EXPECT_EQ(result.update.rechargeKinds.size(), testCase.periods.size());
}

INSTANTIATE_TEST_SUITE_P(Units, DisFileUnitTest, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What goes wrong in a surface list.
enum class SurfaceFault { None, EmptyList, MissingTop, MalformedBottom, MoreRows, FewerColumns };

// surfaceFault selects the list surfacesWith builds; withProject false clears the project from the
// state; every expected fragment must occur in the joined problems.
struct ProblemCase {
    const char* name;
    SurfaceFault surfaceFault;
    std::vector<std::string> periods;
    bool withProject;
    std::vector<std::string> expectedFragments;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const ProblemCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Units are fixed at meters and days. StepCountBeyondInteger divides 1e300 by 1e-300, a step count
// far beyond int. StepLengthWithTrailingText shows the whole token must parse. AllProblemsTogether
// expects project, period and grid problems in one result, so problems are collected rather than
// stopping at the first.
const ProblemCase kProblemCases[] = {
    {"EmptySurfaceList", SurfaceFault::EmptyList, {"30 1 Ss"}, true, {"No layer surfaces"}},
    {"TopCannotBeRead", SurfaceFault::MissingTop, {"30 1 Ss"}, true, {"Model top: ", "top.asc"}},
    {"BottomIsNotAGrid",
     SurfaceFault::MalformedBottom,
     {"30 1 Ss"},
     true,
     {"Bottom of layer 1: ", "bottom1.asc"}},
    {"BottomHasMoreRows",
     SurfaceFault::MoreRows,
     {"30 1 Ss"},
     true,
     {"Bottom of layer 2 \"", "bottom2.asc\" has 3 rows and 3 columns, but the model top \"",
      "top.asc\" has 2 rows and 3 columns."}},
    {"BottomHasFewerColumns",
     SurfaceFault::FewerColumns,
     {"30 1 Ss"},
     true,
     {"Bottom of layer 2 \"", "has 2 rows and 2 columns"}},
    {"PeriodLengthMissing",
     SurfaceFault::None,
     {" 1 Ss"},
     true,
     {"Stress period 1 (\" 1 Ss\"): the period length is missing."}},
    {"StepLengthMissing",
     SurfaceFault::None,
     {"30"},
     true,
     {"Stress period 1 (\"30\"): the time-step length is missing."}},
    {"PeriodLengthNotANumber",
     SurfaceFault::None,
     {"abc 1 Ss"},
     true,
     {"Stress period 1 (\"abc 1 Ss\"): the period length \"abc\" is not a number."}},
    {"StepLengthWithTrailingText",
     SurfaceFault::None,
     {"30 1d Tr"},
     true,
     {"the time-step length \"1d\" is not a number."}},
    {"PeriodLengthZero",
     SurfaceFault::None,
     {"0 1 Ss"},
     true,
     {"the period length must be greater than zero."}},
    {"StepLengthNegative",
     SurfaceFault::None,
     {"30 -1 Tr"},
     true,
     {"the time-step length must be greater than zero."}},
    {"StepLongerThanPeriodNamesThatPeriod",
     SurfaceFault::None,
     {"30 1 Ss", "5 10 Tr"},
     true,
     {"Stress period 2 (\"5 10 Tr\"): the time step is longer than the period"}},
    {"StepCountBeyondInteger",
     SurfaceFault::None,
     {"1e300 1e-300 Ss"},
     true,
     {"Stress period 1 (\"1e300 1e-300 Ss\"): too many time steps."}},
    {"NoProjectYet", SurfaceFault::None, {"30 1 Ss"}, false, {"File > New Project"}},
    {"AllProblemsTogether",
     SurfaceFault::MoreRows,
     {"0 1 Ss", "x 1 Tr"},
     false,
     {"New Project", "Stress period 1", "Stress period 2", "Bottom of layer 2"}},
};

class DisFileProblemTest : public DisFileWriterTest,
                           public ::testing::WithParamInterface<ProblemCase> {
protected:
    // Writes top.asc and then bottom1.asc, plus a mismatched bottom2.asc only for MoreRows and
    // FewerColumns. The names appear in the messages: top for the model top, bottomN for the
    // bottom of layer N.
    std::vector<std::string> surfacesWith(SurfaceFault fault) {
        std::vector<std::string> paths;
        switch (fault) {
        // Returns before any file is written, leaving the list empty.
        case SurfaceFault::EmptyList:
            return paths;
        case SurfaceFault::MissingTop:
            // The path lies inside the directory but nothing is written there, so reading the top
            // fails.
            paths.push_back((directory / "top.asc").string());
            break;
        default:
            paths.push_back(writeGrid("top.asc", kTop2x3));
        }
        if (fault == SurfaceFault::MalformedBottom) {
            paths.push_back(writeFile("bottom1.asc", "this is not a grid\n"));
        } else {
            paths.push_back(writeGrid("bottom1.asc", kBottom2x3));
        }
        if (fault == SurfaceFault::MoreRows) {
            // 3 × 3 against the top's 2 × 3; the expected message gives both sizes and both file
            // names.
            paths.push_back(writeGrid("bottom2.asc", {3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}}));
        } else if (fault == SurfaceFault::FewerColumns) {
            paths.push_back(writeGrid("bottom2.asc", {2, 2, {0, 0, 0, 0}}));
        }
        return paths;
    }
};

TEST_P(DisFileProblemTest, ReportsProblemAndGivesNoText) {
    const ProblemCase& testCase = GetParam();
    // Clearing both project fields makes the build report that no project exists yet.
    if (!testCase.withProject) {
        state.preDirectory.clear();
        state.projectName.clear();
    }
    veldra::DisFileInput input;
    input.surfacePaths = surfacesWith(testCase.surfaceFault);
    input.periodEntries = testCase.periods;
    input.lengthUnitSelection = kMeters;
    input.timeUnitSelection = kDays;

    const veldra::DisFileResult result = veldra::buildDisFile(input, state);

    // Besides ok() being false, the text must be empty: a failing build produces no partial file.
    EXPECT_FALSE(result.file.ok());
    EXPECT_TRUE(result.file.text.empty());
    const std::string message = veldra::joinProblems(result.file.problems);
    for (const std::string& fragment : testCase.expectedFragments) {
        EXPECT_THAT(message, HasSubstr(fragment));
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, DisFileProblemTest, ::testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The earlier tables describe three surfaces and one period; the new build has two surfaces and
// three periods, so layer tables shrink and recharge tables grow.
TEST_F(DisFileWriterTest, NewTablesKeepTheEntriesMadeBefore) {
    // Kinds and constants are parallel per-surface tables; distinct values show which entries
    // survive the resize.
    state.horConductKinds = {1, -1, 1};
    state.horConductConstants = {5.0, 0.0, 7.0};
    state.vertConductKinds = {-1, 1, 1};
    state.vertConductConstants = {0.0, 0.5, 0.25};
    state.specStorageKinds = {1, 1, 1};
    state.specStorageConstants = {1e-5, 2e-5, 3e-5};
    state.specYieldKinds = {1, -1};
    state.specYieldConstants = {0.2, 0.0};
    state.rechargeKinds = {1};
    state.rechargeConstants = {0.3};

    veldra::DisFileInput input;
    input.surfacePaths = writeGrids({kTop2x3, kBottom2x3});
    input.periodEntries = {"30 1 Ss", "30 1 Tr", "30 1 Tr"};
    input.lengthUnitSelection = kMeters;
    input.timeUnitSelection = kDays;
    const veldra::DisFileResult result = veldra::buildDisFile(input, state);
    ASSERT_TRUE(result.file.ok()) << veldra::joinProblems(result.file.problems);

    // The expectations below show applyDisUpdate truncating or zero-padding each table to the new
    // count and copying step counts, the transient flag and the grid size into the state.
    veldra::applyDisUpdate(state, result.update);

    // Fewer surfaces: the entries of the layers that remain are kept.
    EXPECT_THAT(state.horConductKinds, ElementsAre(1, -1));
    EXPECT_THAT(state.horConductConstants, ElementsAre(5.0, 0.0));
    EXPECT_THAT(state.vertConductKinds, ElementsAre(-1, 1));
    EXPECT_THAT(state.vertConductConstants, ElementsAre(0.0, 0.5));
    EXPECT_THAT(state.specStorageKinds, ElementsAre(1, 1));
    EXPECT_THAT(state.specStorageConstants, ElementsAre(1e-5, 2e-5));
    EXPECT_THAT(state.specYieldKinds, ElementsAre(1, -1));
    EXPECT_THAT(state.specYieldConstants, ElementsAre(0.2, 0.0));
    // More periods: the earlier entry is kept, the new ones are empty.
    EXPECT_THAT(state.rechargeKinds, ElementsAre(1, 0, 0));
    EXPECT_THAT(state.rechargeConstants, ElementsAre(0.3, 0.0, 0.0));
    EXPECT_THAT(state.timeStepCounts, ElementsAre(30, 30, 30));
    EXPECT_TRUE(state.anyPeriodTransient);
    // disWritten is set only by applying an update; the LPF writer reports a problem while it is
    // false.
    EXPECT_TRUE(state.disWritten);
    EXPECT_EQ(state.rowCount, 2);
    EXPECT_EQ(state.columnCount, 3);

    // A later write with one more surface: one element longer, the earlier ones kept.
    input.surfacePaths.push_back(writeGrid("bottom2.asc", kBottom2x3));
    // Built and applied in one step; the periods are the ones accepted above.
    veldra::applyDisUpdate(state, veldra::buildDisFile(input, state).update);
    EXPECT_THAT(state.horConductKinds, ElementsAre(1, -1, 0));
    EXPECT_THAT(state.specYieldConstants, ElementsAre(0.2, 0.0, 0.0));
}

// "1 2 Ss" has a step longer than its period, so the build fails, while length selection 0 adds a
// warning as well.
TEST_F(DisFileWriterTest, FailedBuildLeavesNothingToApply) {
    veldra::DisFileInput input;
    input.surfacePaths = writeGrids({kTop2x3, kBottom2x3});
    input.periodEntries = {"1 2 Ss"};
    input.lengthUnitSelection = 0;
    input.timeUnitSelection = kDays;

    const veldra::DisFileResult result = veldra::buildDisFile(input, state);

    EXPECT_FALSE(result.file.ok());
    // The unit warning is still given: the page shows it before the problems.
    EXPECT_THAT(result.warnings, ElementsAre("Please set length units!"));
    // Empty tables in the update show that a failed build hands back no partial results.
    EXPECT_TRUE(result.update.timeStepCounts.empty());
    EXPECT_TRUE(result.update.horConductKinds.empty());
}

} // namespace
