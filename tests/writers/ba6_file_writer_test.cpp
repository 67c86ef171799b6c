/*
 * Tests buildBa6File, which turns a model state and lists of per-layer boundary and initial-head
 * grid paths into BA6 text: FREE, one integer INTERNAL block of boundary codes per layer, the
 * HNOFLO line -9999, then one real INTERNAL block of starting heads per layer. The layer count
 * comes from the state's surface count less one. Starting heads are multiplied by the state's
 * length factor, which the DIS writer's surfaces are checked to share. On any fault the text is
 * empty and the problems name the file or list and layer. The cell count reaches the state only
 * through a separate update. Reference cases rebuild the engine cases' BA6 files from grids made
 * of their own arrays.
 */
#include "writers/ba6_file_writer.h"

#include "model/number_format.h"
#include "writers/dis_file_writer.h"

#include "support/esri_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One layer of 2 rows x 3 columns with a boundary grid and an initial-head grid.
class Ba6FileWriterTest : public ::testing::Test {
public:
    // Resets state and reassigns both lists rather than appending, so the problem test can call
    // SetUp again before each case and start from one layer with one entry per list.
    void SetUp() override {
        state = ModelState{};
        state.disWritten = true;
        // Two surfaces give one layer.
        state.surfaceCount = 2;
        state.rowCount = 2;
        state.columnCount = 3;
        state.cellCount = 6;
        // Cell 3 of row 1 is -1 and the middle of row 2 is 0; the codes are copied unchanged.
        lists.boundaryGrids = {dir.write("ibound.asc", esriGrid(2, 3, "1 1 -1\n1 0 1\n"))};
        lists.initialHeadGrids = {
            dir.write("heads.asc", esriGrid(2, 3, "10.5 10.25 10\n9.75 9.5 9.25\n"))};
    }

    TempDir dir;
    ModelState state;
    veldra::BoundaryGridLists lists;
};

TEST_F(Ba6FileWriterTest, WritesBoundaryArraysHnofloAndStartingHeads) {
    const auto result = veldra::buildBa6File(lists, state).file;
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, "FREE\n"
                           "INTERNAL 1 (FREE) 5 \n"
                           "1 1 -1 \n"
                           "1 0 1 \n"
                           "-9999\n"
                           "INTERNAL 1.0 (FREE) 12\n"
                           "10.5 10.25 10 \n"
                           "9.75 9.5 9.25 \n");
}

TEST_F(Ba6FileWriterTest, LayersFollowInListOrderAndSurplusEntriesAreIgnored) {
    // Three surfaces give two layers, so the third boundary grid is a surplus entry and is not
    // read.
    state.surfaceCount = 3;
    lists.boundaryGrids.push_back(dir.write("ib2.asc", esriGrid(2, 3, "-9999 1 1\n1 1 1\n")));
    lists.boundaryGrids.push_back(dir.write("ib3.asc", esriGrid(2, 3, "7 7 7\n7 7 7\n")));
    // 123.4567 is written in "%g" style with six significant digits, as 123.457.
    lists.initialHeadGrids.push_back(dir.write("h2.asc", esriGrid(2, 3, "123.4567 1 2\n3 4 5\n")));
    const auto result = veldra::buildBa6File(lists, state).file;
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, "FREE\n"
                           "INTERNAL 1 (FREE) 5 \n1 1 -1 \n1 0 1 \n"
                           "INTERNAL 1 (FREE) 5 \n-9999 1 1 \n1 1 1 \n"
                           "-9999\n"
                           "INTERNAL 1.0 (FREE) 12\n10.5 10.25 10 \n9.75 9.5 9.25 \n"
                           "INTERNAL 1.0 (FREE) 12\n123.457 1 2 \n3 4 5 \n");
}

// Starting heads are elevations: in the length unit of the last DIS write they are converted to
// meters exactly as that file's surfaces are; boundary codes and HNOFLO never are.
struct LengthUnitCase {
    const char* name;
    int lengthSelection;
    const char* expectedHeads;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const LengthUnitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class Ba6LengthUnits : public Ba6FileWriterTest,
                       public ::testing::WithParamInterface<LengthUnitCase> {};

TEST_P(Ba6LengthUnits, StartingHeadsAreConvertedLikeTheDisSurfaces) {
    const LengthUnitCase& unit = GetParam();
    // Feet multiply each head by 0.3048, e.g. 10.5 gives 3.2004; centimeters by 0.01, so 10.5
    // gives 0.105; meters and undefined leave the heads as read.
    state.lengthFactor = veldra::lengthFactorFor(unit.lengthSelection);
    const auto result = veldra::buildBa6File(lists, state).file;
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, std::string("FREE\n"
                                       "INTERNAL 1 (FREE) 5 \n"
                                       "1 1 -1 \n"
                                       "1 0 1 \n"
                                       "-9999\n"
                                       "INTERNAL 1.0 (FREE) 12\n") +
                               unit.expectedHeads);

    // The DIS file of a model whose top is the initial-head grid holds the same block.
    ModelState project;
    project.preDirectory = dir.path().string();
    project.projectName = "model1";
    veldra::DisFileInput dis;
    // The top surface is the initial-head grid itself and the bottom is all zeros, so the DIS top
    // block must match the BA6 heads block exactly.
    dis.surfacePaths = {lists.initialHeadGrids[0],
                        dir.write("bottom.asc", esriGrid(2, 3, "0 0 0\n0 0 0\n"))};
    dis.periodEntries = {"1 1 Ss"};
    dis.lengthUnitSelection = unit.lengthSelection;
    dis.timeUnitSelection = 1;
    const auto disResult = veldra::buildDisFile(dis, project);
    ASSERT_TRUE(disResult.file.ok()) << veldra::joinProblems(disResult.file.problems);
    // Both writers must use the same length factor for this selection.
    EXPECT_EQ(disResult.update.lengthFactor, state.lengthFactor);
    EXPECT_NE(
        disResult.file.text.find(std::string("INTERNAL 1.0 (FREE) 12\n") + unit.expectedHeads),
        std::string::npos)
        << disResult.file.text;
}

INSTANTIATE_TEST_SUITE_P(
    Units, Ba6LengthUnits,
    ::testing::Values(LengthUnitCase{"Feet", 1, "3.2004 3.1242 3.048 \n2.9718 2.8956 2.8194 \n"},
                      LengthUnitCase{"Centimeters", 3, "0.105 0.1025 0.1 \n0.0975 0.095 0.0925 \n"},
                      LengthUnitCase{"Meters", 2, "10.5 10.25 10 \n9.75 9.5 9.25 \n"},
                      LengthUnitCase{"Undefined", 0, "10.5 10.25 10 \n9.75 9.5 9.25 \n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Building leaves the model state alone; the cell count is stored only by the update applied
// after the file was written.
TEST_F(Ba6FileWriterTest, CellCountIsStoredByTheUpdate) {
    // A wrong count is set first, so the check shows that building alone does not overwrite it;
    // the update carries 2 x 3 = 6.
    state.cellCount = 99;
    const auto result = veldra::buildBa6File(lists, state);
    ASSERT_TRUE(result.file.ok()) << veldra::joinProblems(result.file.problems);
    EXPECT_EQ(result.update.cellCount, 6);
    veldra::applyBa6Update(state, result.update);
    EXPECT_EQ(state.cellCount, 6);
}

// Every fault is reported with the file (or list and layer) it concerns; nothing is written.
TEST_F(Ba6FileWriterTest, ProblemsNameTheFileAndWriteNothing) {
    struct Case {
        const char* name;
        void (*breakIt)(Ba6FileWriterTest&);
        // Each of these substrings must occur somewhere in the joined problems.
        std::vector<std::string> expectedParts;
    };
    const std::vector<Case> cases = {
        {"DIS not written",
         [](Ba6FileWriterTest& t) { t.state.disWritten = false; },
         {"DIS file has not been written"}},
        {"no layer", [](Ba6FileWriterTest& t) { t.state.surfaceCount = 1; }, {"no layer"}},
        {"fewer boundary grids than layers",
         [](Ba6FileWriterTest& t) { t.state.surfaceCount = 3; },
         {"Boundary grid of layer 2: the list holds no entry",
          "Initial-head grid of layer 2: the list holds no entry"}},
        {"unreadable grid",
         [](Ba6FileWriterTest& t) {
             // A path inside the directory that is never written.
             t.lists.initialHeadGrids[0] = (t.dir.path() / "nothere.asc").string();
         },
         {"Initial-head grid of layer 1", "nothere.asc"}},
        {"grid of another size",
         [](Ba6FileWriterTest& t) {
             t.lists.boundaryGrids[0] =
                 t.dir.write("wide.asc", esriGrid(2, 4, "1 1 1 1\n1 1 1 1\n"));
         },
         {"Boundary grid of layer 1", "wide.asc", "2 rows and 4 columns", "2 rows and 3 columns"}},
        {"fractional boundary code",
         [](Ba6FileWriterTest& t) {
             // Two cells hold fractions; the first is named by row and column and the other is
             // counted as "1 more".
             t.lists.boundaryGrids[0] =
                 t.dir.write("frac.asc", esriGrid(2, 3, "1 1 1\n2.5 1 0.5\n"));
         },
         {"frac.asc", "row 2, column 1 holds 2.5", "whole numbers", "1 more cells"}},
    };
    for (const auto& c : cases) {
        // All cases share this one test, so the fixture is rebuilt before each break is applied.
        SetUp();
        c.breakIt(*this);
        const auto result = veldra::buildBa6File(lists, state).file;
        EXPECT_FALSE(result.ok()) << c.name;
        // A failed build writes no text at all, not even the FREE line.
        EXPECT_EQ(result.text, "") << c.name;
        const std::string message = veldra::joinProblems(result.problems);
        for (const auto& part : c.expectedParts) {
            EXPECT_NE(message.find(part), std::string::npos)
                << c.name << ": \"" << part << "\" not in\n"
                << message;
        }
    }
}

// The reference models' BA6 files, which MODFLOW-2005 read as intended, are rebuilt line by line
// from grids holding their arrays.
std::vector<std::string> fileLines(const std::filesystem::path& path) {
    // getline strips the line endings; a file that cannot be opened gives no lines.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line of values written as the starting-head arrays are: each value times `factor`, "%g",
// followed by one blank.
std::string convertedLine(const std::string& line, double factor) {
    // Reads blank-separated numbers until extraction fails, e.g. "10 2.5" with factor 0.3048 gives
    // "3.048 0.762 ".
    std::istringstream values(line);
    std::string converted;
    for (double value = 0; values >> value;) {
        converted += veldra::formatG(value * factor) + " ";
    }
    return converted;
}

struct ReferenceCase {
    const char* name;
    // Meters per length unit of the model's grids.
    double lengthFactor;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const ReferenceCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReferenceBa6 : public ::testing::TestWithParam<ReferenceCase> {};

// The case c06 (feet) was computed from starting heads that were not converted; its arrays,
// read as grids in feet, now give heads converted to meters.
TEST_P(ReferenceBa6, IsRebuiltLineByLineFromItsGrids) {
    const double factor = GetParam().lengthFactor;
    const auto caseDir =
        std::filesystem::path(VELDRA_TEST_DATA_DIR) / "engine-cases" / GetParam().name / "mf_pre";
    const auto disLines = fileLines(caseDir / "model.dis");
    ASSERT_FALSE(disLines.empty());
    std::istringstream disHeader(disLines[0]);
    int layers = 0, rows = 0, columns = 0;
    // The DIS file's first line starts with the layer, row and column counts.
    disHeader >> layers >> rows >> columns;
    ASSERT_GT(layers, 0);

    auto expected = fileLines(caseDir / "model.ba6");
    // Besides FREE and HNOFLO, each layer has a control line plus one line per row for each of the
    // two arrays; one layer of 2 rows gives 2 + 2 * 3 = 8 lines.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(2 + 2 * layers * (rows + 1)));
    ASSERT_EQ(expected[0], "FREE");

    TempDir dir;
    veldra::BoundaryGridLists lists;
    std::size_t line = 1;
    // For each layer, checks the control line, joins the next `rows` lines into an ESRI grid file
    // and moves `line` past the block, so both calls walk the file in order.
    auto takeArrays = [&](std::vector<std::string>& paths, const std::string& control,
                          const std::string& kind) {
        for (int layer = 0; layer < layers; ++layer) {
            ASSERT_EQ(expected[line], control) << "line " << line + 1;
            std::string values;
            for (int row = 0; row < rows; ++row) {
                values += expected[line + 1 + static_cast<std::size_t>(row)] + "\n";
            }
            paths.push_back(
                dir.write(kind + std::to_string(layer) + ".asc", esriGrid(rows, columns, values)));
            line += 1 + static_cast<std::size_t>(rows);
        }
    };
    takeArrays(lists.boundaryGrids, "INTERNAL 1 (FREE) 5 ", "ibound");
    ASSERT_EQ(expected[line++], "-9999");
    const std::size_t firstHeadLine = line;
    takeArrays(lists.initialHeadGrids, "INTERNAL 1.0 (FREE) 12", "heads");
    // The grids keep the file's values unconverted, so the expected head lines are converted here;
    // control lines, found by their "INTERNAL" prefix, are left as they are.
    for (std::size_t index = firstHeadLine; factor != 1.0 && index < expected.size(); ++index) {
        if (expected[index].rfind("INTERNAL", 0) != 0) {
            expected[index] = convertedLine(expected[index], factor);
        }
    }

    ModelState state;
    state.lengthFactor = factor;
    state.disWritten = true;
    state.surfaceCount = layers + 1;
    state.rowCount = rows;
    state.columnCount = columns;
    const auto result = veldra::buildBa6File(lists, state).file;
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    std::istringstream text(result.text);
    std::size_t index = 0;
    // Compares every written line in order; an extra line fails the bound check, and a missing one
    // fails the count check after the loop.
    for (std::string written; std::getline(text, written); ++index) {
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(written, expected[index]) << "line " << index + 1;
    }
    EXPECT_EQ(index, expected.size());
}

INSTANTIATE_TEST_SUITE_P(EngineCases, ReferenceBa6,
                         ::testing::Values(ReferenceCase{"c01_confined_one_layer", 1.0},
                                           ReferenceCase{"c02_convertible_two_layers", 1.0},
                                           ReferenceCase{"c03_transient_confined", 1.0},
                                           ReferenceCase{"c04_transient_convertible", 1.0},
                                           ReferenceCase{"c05_inactive_and_dry", 1.0},
                                           ReferenceCase{"c06_feet_years", 0.3048}),
                         [](const auto& info) {
                             // Test names use the case's first three characters, e.g. "c01".
                             return std::string(info.param.name).substr(0, 3);
                         });

} // namespace
