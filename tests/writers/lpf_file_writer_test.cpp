/*
 * Checks buildLpfFile, which assembles LPF text from the layer settings in ModelState and the
 * per-layer entries in LayerPropertyLists; each entry is either a CONSTANT line or the path of an
 * ESRI grid. The fixture describes a model whose DIS file is already written, and each test
 * changes one field or list, then compares the text or the reported problems. The reference tests
 * read the LPF and DIS files of stored model cases, turn each array back into the entry a page
 * would store, rebuild the file and require every line to match.
 */
#include "writers/lpf_file_writer.h"

#include "support/esri_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The small two-layer model of 2 rows x 3 columns: layer 1 convertible (HK 10, VKA 1, SS from
// a grid, SY 0.15), layer 2 confined (HK from a grid, VKA 0.1, SS 0.0002); harmonic mean and
// vertical values.
class LpfFileWriterTest : public ::testing::Test {
public:
    // surfaceCount 3 gives two layers, matching the two layer type tokens and the two HK and VKA
    // entries; the state tables keep one slot per surface, so index 2 is not used by any layer.
    void SetUp() override {
        state.disWritten = true;
        state.surfaceCount = 3;
        state.rowCount = 2;
        state.columnCount = 3;
        state.cellCount = 6;
        state.anyPeriodTransient = true;
        // Token 10 is convertible and 00 confined, so only layer 1 needs a specific yield entry.
        state.layerTypeTokens = "10 00 ";
        state.layerAveraging = "0";
        state.verticalKMode = "0";
        // Kind 1 marks a constant read from the matching Constants table and -1 a grid read from
        // the list entry, as the reference test sets them; kind 0 means no stored kind.
        state.horConductKinds = {1, -1, 0};
        state.horConductConstants = {10, 0, 0};
        state.vertConductKinds = {1, 1, 0};
        state.vertConductConstants = {1, 0.1, 0};
        state.specStorageKinds = {-1, 1, 0};
        state.specStorageConstants = {0, 0.0002, 0};
        state.specYieldKinds = {1, 0, 0};
        state.specYieldConstants = {0.15, 0, 0};
        // The returned paths go into the lists; a test that wants other grid values writes a new
        // file and replaces the entry.
        ssGrid =
            dir.write("ss.asc", esriGrid(2, 3, "0.0001 0.0001 0.0002\n0.0001 0.0002 0.0002\n"));
        hkGrid = dir.write("hk.asc", esriGrid(2, 3, "5.5 5.5 6\n7.25 6 5.5\n"));
        lists.horConduct = {"CONSTANT 10", hkGrid};
        lists.vertConduct = {"CONSTANT 1", "CONSTANT 0.1"};
        lists.specStorage = {ssGrid, "CONSTANT 0.0002"};
        lists.specYield = {"CONSTANT 0.15"};
    }

    TempDir dir;
    ModelState state;
    veldra::LayerPropertyLists lists;
    std::string ssGrid;
    std::string hkGrid;
};

// Six header lines: the layer type tokens are copied as they stand, and the averaging code, a
// CHANI of 1.0 and the vertical mode are repeated once per layer; arrays start on the seventh
// line.
const std::string kHeader = "0 -2.000000000000E+020 0 ; ILPFCB, HDRY, NPLPF\n"
                            "10 00  ; LAYTYP(NLAY)\n"
                            "0 0  ; LAYAVG(NLAY)\n"
                            "1.0 1.0   ; CHANI(NLAY)\n"
                            "0 0  ; LAYVKA(NLAY)\n"
                            "0 0  ; LAYWET(NLAY)\n";

// Per layer the order is HK, VKA, SS, then SY only for the convertible layer 1. Constants print
// the stored value; the SS grid's control line lacks the trailing 12 that the HK grid's carries.
TEST_F(LpfFileWriterTest, TransientModelHasSsForEveryLayerAndSyAfterTheConvertibleLayersSs) {
    const auto result = veldra::buildLpfFile(lists, state);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, kHeader + "CONSTANT 10\n"
                                     "CONSTANT 1\n"
                                     "INTERNAL 1.0 (FREE)\n"
                                     "0.0001 0.0001 0.0002 \n"
                                     "0.0001 0.0002 0.0002 \n"
                                     "CONSTANT 0.15\n"
                                     "INTERNAL 1.0 (FREE) 12\n"
                                     "5.5 5.5 6 \n"
                                     "7.25 6 5.5 \n"
                                     "CONSTANT 0.1\n"
                                     "CONSTANT 0.0002\n");
}

// With no transient period the storage lists may be empty, and neither SS nor SY lines are
// written.
TEST_F(LpfFileWriterTest, SteadyModelHasNeitherSsNorSy) {
    state.anyPeriodTransient = false;
    lists.specStorage.clear();
    lists.specYield.clear();
    const auto result = veldra::buildLpfFile(lists, state);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, kHeader + "CONSTANT 10\n"
                                     "CONSTANT 1\n"
                                     "INTERNAL 1.0 (FREE) 12\n"
                                     "5.5 5.5 6 \n"
                                     "7.25 6 5.5 \n"
                                     "CONSTANT 0.1\n");
}

TEST_F(LpfFileWriterTest, SyGridIsWrittenLikeSs) {
    // Switching layer 1's SY kind to grid makes the writer read sy.asc; its array follows the SS
    // grid rows directly.
    state.specYieldKinds[0] = -1;
    lists.specYield = {dir.write("sy.asc", esriGrid(2, 3, "0.1 0.2 0.3\n0.15 0.25 0.35\n"))};
    const auto result = veldra::buildLpfFile(lists, state);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_NE(result.text.find("0.0001 0.0002 0.0002 \nINTERNAL 1.0 (FREE)\n0.1 0.2 0.3 \n"
                               "0.15 0.25 0.35 \nINTERNAL 1.0 (FREE) 12\n"),
              std::string::npos)
        << result.text;
}

// Constants come from horConductConstants, not from the "CONSTANT 10" list text. Both constants
// and grid values print with six significant digits, as printf %g does: 123.4567 becomes 123.457,
// 1e-5 becomes 1e-05 and 1.5e-3 becomes 0.0015.
TEST_F(LpfFileWriterTest, ValuesAreWrittenAsG) {
    struct Case {
        const char* name;
        double constant;
        std::string gridValues;
        std::string expectedConstant;
        std::string expectedRows;
    };
    const std::vector<Case> cases = {
        {"stored constant, not the typed text", 2.5e-4, "1 2 3\n4 5 6\n", "CONSTANT 0.00025\n",
         "1 2 3 \n4 5 6 \n"},
        {"six significant digits", 123.4567, "123.4567 1e-5 1e6\n-2 0 1.5e-3\n",
         "CONSTANT 123.457\n", "123.457 1e-05 1e+06 \n-2 0 0.0015 \n"},
    };
    for (const auto& c : cases) {
        state.horConductConstants[0] = c.constant;
        // The same file name is rewritten in each case and replaces layer 2's HK grid.
        lists.horConduct[1] = dir.write("values.asc", esriGrid(2, 3, c.gridValues));
        const auto result = veldra::buildLpfFile(lists, state);
        ASSERT_TRUE(result.ok()) << c.name << ": " << veldra::joinProblems(result.problems);
        EXPECT_NE(result.text.find(kHeader + c.expectedConstant), std::string::npos) << c.name;
        EXPECT_NE(result.text.find("INTERNAL 1.0 (FREE) 12\n" + c.expectedRows), std::string::npos)
            << c.name << "\n"
            << result.text;
    }
}

TEST_F(LpfFileWriterTest, ModelWithoutLayersHasOnlyTheHeader) {
    // One surface means zero layers, so each header field is empty before its " ; " label and no
    // array follows.
    state.surfaceCount = 1;
    state.layerTypeTokens.clear();
    const auto result = veldra::buildLpfFile({}, state);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, "0 -2.000000000000E+020 0 ; ILPFCB, HDRY, NPLPF\n"
                           " ; LAYTYP(NLAY)\n"
                           " ; LAYAVG(NLAY)\n"
                           "  ; CHANI(NLAY)\n"
                           " ; LAYVKA(NLAY)\n"
                           " ; LAYWET(NLAY)\n");
}

// Splitting keeps tokens as written, so "00" stays "00"; the trailing space adds no empty token.
TEST(LayerTypeTokens, ZeroTokensAreConfinedOthersConvertible) {
    EXPECT_EQ(veldra::layerTypeTokenList("10 00 0 "), (std::vector<std::string>{"10", "00", "0"}));
    EXPECT_FALSE(veldra::isConvertibleLayerToken("0"));
    EXPECT_FALSE(veldra::isConvertibleLayerToken("00"));
    EXPECT_TRUE(veldra::isConvertibleLayerToken("10"));
    EXPECT_TRUE(veldra::isConvertibleLayerToken("1"));
}

// Every fault is reported with the layer and list it concerns, and nothing is written.
TEST_F(LpfFileWriterTest, ProblemsNameTheLayerAndListAndWriteNothing) {
    // Each case breaks a freshly set-up fixture through breakIt and lists the fragments that must
    // all occur in the joined problems.
    struct Case {
        const char* name;
        void (*breakIt)(LpfFileWriterTest&);
        std::vector<std::string> expectedParts;
    };
    const std::vector<Case> cases = {
        {"DIS not written",
         [](LpfFileWriterTest& t) { t.state.disWritten = false; },
         {"DIS file has not been written"}},
        {"averaging unset",
         [](LpfFileWriterTest& t) { t.state.layerAveraging.clear(); },
         {"No averaging method"}},
        {"vertical meaning unset",
         [](LpfFileWriterTest& t) { t.state.verticalKMode.clear(); },
         {"Vertical values"}},
        {"missing VKA entry",
         [](LpfFileWriterTest& t) { t.lists.vertConduct.pop_back(); },
         {"Layer 2 has no entry in the \"Vertical hydraulic cond.\" list"}},
        {"missing SS when transient",
         [](LpfFileWriterTest& t) { t.lists.specStorage.pop_back(); },
         {"Layer 2 has no entry in the \"Specific storage\" list"}},
        {"missing SY of a convertible layer",
         [](LpfFileWriterTest& t) { t.lists.specYield.clear(); },
         {"Layer 1 has no entry in the \"Specific yield\" list"}},
        {"missing HK and layer type",
         [](LpfFileWriterTest& t) {
             t.lists.horConduct.pop_back();
             // The problem still names layer 2 after its token is dropped, so the layer count
             // follows surfaceCount, not the token list.
             t.state.layerTypeTokens = "10 ";
         },
         {"Layer 2 has no entry in the \"Horizontal hydraulic cond.\" list"}},
        {"unreadable grid",
         [](LpfFileWriterTest& t) {
             // A path in the temporary directory that was never written, so reading fails and the
             // message names the file.
             t.lists.specStorage[0] = (t.dir.path() / "missing.asc").string();
         },
         {"Layer 1, the \"Specific storage\" list", "missing.asc"}},
        {"grid of another size",
         [](LpfFileWriterTest& t) {
             t.lists.horConduct[1] =
                 t.dir.write("big.asc", esriGrid(3, 3, "1 2 3\n4 5 6\n7 8 9\n"));
         },
         {"Layer 2, the \"Horizontal hydraulic cond.\" list", "big.asc", "3 rows and 3 columns",
          "2 rows and 3 columns"}},
        {"empty path",
         [](LpfFileWriterTest& t) { t.lists.horConduct[1].clear(); },
         {"Layer 2, the \"Horizontal hydraulic cond.\" list: no grid file"}},
        {"entry without stored kind",
         [](LpfFileWriterTest& t) { t.state.vertConductKinds[1] = 0; },
         {"Layer 2, the \"Vertical hydraulic cond.\" list", "insert it again"}},
    };
    for (const auto& c : cases) {
        // SetUp is called by hand so each case starts from the unbroken model; the grids are
        // rewritten to the same paths.
        SetUp();
        c.breakIt(*this);
        const auto result = veldra::buildLpfFile(lists, state);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.text, "") << c.name;
        const std::string message = veldra::joinProblems(result.problems);
        for (const auto& part : c.expectedParts) {
            EXPECT_NE(message.find(part), std::string::npos)
                << c.name << ": \"" << part << "\" not in\n"
                << message;
        }
    }
}

// In steady state, zero storage kinds and empty SS and SY lists raise no problem, since those
// arrays are not written.
TEST_F(LpfFileWriterTest, SteadyModelNeedsNoStorageEntries) {
    state.anyPeriodTransient = false;
    lists.specStorage.clear();
    lists.specYield.clear();
    state.specStorageKinds.assign(3, 0);
    EXPECT_TRUE(veldra::buildLpfFile(lists, state).ok());
}

// --- The reference models: the writer reproduces their LPF files from page entries. ---

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    // Lines are read without their newline characters; a file that cannot be opened gives an empty
    // vector, which the callers assert against.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// One stored model case: its directory under engine-cases, the transient flag and sizes checked
// against model.dis, and the order of arrays expected in model.lpf.
struct ReferenceCase {
    const char* directory;
    bool transient;
    int layers;
    int rows;
    int columns;
    // Expected order of the arrays after the header: (layer from 1, list).
    std::vector<std::pair<int, std::string>> arrays;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const ReferenceCase& testCase, std::ostream* out) {
    *out << testCase.directory;
}

class ReferenceLpf : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceLpf, IsRebuiltLineByLineFromPageEntries) {
    const auto& c = GetParam();
    const auto caseDir =
        std::filesystem::path(VELDRA_TEST_DATA_DIR) / "engine-cases" / c.directory / "mf_pre";
    const auto disLines = fileLines(caseDir / "model.dis");
    ASSERT_FALSE(disLines.empty());
    // The first DIS line begins with the layer, row, column and period counts, read in that order.
    std::istringstream disHeader(disLines[0]);
    int nlay = 0, nrow = 0, ncol = 0, nper = 0;
    disHeader >> nlay >> nrow >> ncol >> nper;
    ASSERT_EQ(nlay, c.layers);
    ASSERT_EQ(nrow, c.rows);
    ASSERT_EQ(ncol, c.columns);
    bool transient = false;
    // Period lines are the last nper lines of the DIS file; any line ending in Tr makes the model
    // transient.
    for (int period = 0; period < nper; ++period) {
        const auto& line = disLines[disLines.size() - static_cast<std::size_t>(nper - period)];
        transient = transient || line.ends_with("Tr");
    }
    ASSERT_EQ(transient, c.transient);

    // The six header lines must exist before arrays are read from index 6.
    const auto expected = fileLines(caseDir / "model.lpf");
    ASSERT_GE(expected.size(), 6u);

    // The header gives the layer types and the codes.
    auto firstToken = [](const std::string& line) { return line.substr(0, line.find(' ')); };
    ModelState state;
    state.disWritten = true;
    state.surfaceCount = c.layers + 1;
    state.rowCount = c.rows;
    state.columnCount = c.columns;
    state.cellCount = c.rows * c.columns;
    state.anyPeriodTransient = c.transient;
    // Keeps everything before the first " ; " on the LAYTYP line, trailing space included, because
    // the writer copies this text back unchanged.
    state.layerTypeTokens = expected[1].substr(0, expected[1].find(" ; "));
    // Only the first LAYAVG and LAYVKA values are taken, since the writer repeats one setting for
    // every layer.
    state.layerAveraging = firstToken(expected[2]);
    state.verticalKMode = firstToken(expected[4]);
    // Each table gets one zeroed slot per surface; every array found below sets its kind and, for
    // a constant, its value.
    const auto size = static_cast<std::size_t>(state.surfaceCount);
    for (auto* kinds : {&state.horConductKinds, &state.vertConductKinds, &state.specStorageKinds,
                        &state.specYieldKinds}) {
        kinds->assign(size, 0);
    }
    for (auto* constants : {&state.horConductConstants, &state.vertConductConstants,
                            &state.specStorageConstants, &state.specYieldConstants}) {
        constants->assign(size, 0.0);
    }

    // Walk the arrays of the file in the order the layout demands and enter each as a page
    // would: a constant, or a distribution grid holding the array's rows.
    TempDir dir;
    veldra::LayerPropertyLists lists;
    // Arrays start after the six header lines.
    std::size_t line = 6;
    int gridNumber = 0;
    for (const auto& [layer, list] : c.arrays) {
        ASSERT_LT(line, expected.size()) << "file ends before layer " << layer << " " << list;
        std::vector<std::string>* entries = nullptr;
        std::vector<int>* kinds = nullptr;
        std::vector<double>* constants = nullptr;
        if (list == "HK") {
            entries = &lists.horConduct, kinds = &state.horConductKinds,
            constants = &state.horConductConstants;
        } else if (list == "VKA") {
            entries = &lists.vertConduct, kinds = &state.vertConductKinds,
            constants = &state.vertConductConstants;
        } else if (list == "SS") {
            entries = &lists.specStorage, kinds = &state.specStorageKinds,
            constants = &state.specStorageConstants;
        } else {
            entries = &lists.specYield, kinds = &state.specYieldKinds,
            constants = &state.specYieldConstants;
        }
        // Entries must arrive in layer order with no gap, so a list holds layer - 1 entries when
        // the next one is pushed.
        ASSERT_EQ(entries->size(), static_cast<std::size_t>(layer - 1));
        const auto index = static_cast<std::size_t>(layer - 1);
        const std::string& control = expected[line];
        // The constant line itself becomes the list entry. The number after the nine characters of
        // "CONSTANT " becomes the stored constant, which the writer must print back identically.
        if (control.starts_with("CONSTANT ")) {
            entries->push_back(control);
            (*kinds)[index] = 1;
            (*constants)[index] = std::stod(control.substr(9));
            ++line;
        } else {
            // A grid control line is followed by one line per model row; those rows become the
            // body of a new grid file of the model's size, and its kind is set to -1.
            ASSERT_TRUE(control.starts_with("INTERNAL")) << control;
            std::string rows;
            for (int row = 0; row < c.rows; ++row) {
                rows += expected[line + 1 + static_cast<std::size_t>(row)] + "\n";
            }
            entries->push_back(dir.write("grid" + std::to_string(++gridNumber) + ".asc",
                                         esriGrid(c.rows, c.columns, rows)));
            (*kinds)[index] = -1;
            line += 1 + static_cast<std::size_t>(c.rows);
        }
    }
    // Every line of the file must be consumed by the layout, so extra arrays fail here.
    EXPECT_EQ(line, expected.size()) << "the file holds more arrays than the layout";

    const auto result = veldra::buildLpfFile(lists, state);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    std::vector<std::string> written;
    std::istringstream text(result.text);
    for (std::string l; std::getline(text, l);) {
        written.push_back(l);
    }
    // Line counts must match first, so the loop below covers every line of both files.
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    }
}

// Test names are the first three characters of the directory, c02 and c04. The steady case has
// only HK and VKA per layer; the transient one adds SS for every layer and SY only for layer 1.
INSTANTIATE_TEST_SUITE_P(
    EngineCases, ReferenceLpf,
    ::testing::Values(ReferenceCase{"c02_convertible_two_layers",
                                    false,
                                    2,
                                    25,
                                    30,
                                    {{1, "HK"}, {1, "VKA"}, {2, "HK"}, {2, "VKA"}}},
                      ReferenceCase{"c04_transient_convertible",
                                    true,
                                    3,
                                    18,
                                    22,
                                    {{1, "HK"},
                                     {1, "VKA"},
                                     {1, "SS"},
                                     {1, "SY"},
                                     {2, "HK"},
                                     {2, "VKA"},
                                     {2, "SS"},
                                     {3, "HK"},
                                     {3, "VKA"},
                                     {3, "SS"}}}),
    [](const auto& info) { return std::string(info.param.directory).substr(0, 3); });

} // namespace
