/*
 * Checks buildOcFile, which turns an output-control choice into head-saving blocks for a model
 * whose DIS file was written. It also checks recordSavedOutput, which copies what that file saves
 * into the state. The choice has a tick and a list for stress periods and another pair for layers,
 * and a ticked box overrides its list. Each saved period gets one block at its last time step,
 * with periods and layers ascending and without repeats. The result also reports the saved periods
 * and layers as numbers.
 */
#include "writers/oc_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every successful file starts with these two lines, even when no period is saved (see
// EmptyLists), so the cases compare only what follows them.
const std::string kHeader = "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n";

// A model whose DIS file has periods of the given time step counts and `surfaceCount` surfaces.
ModelState model(std::vector<int> timeSteps, int surfaceCount) {
    ModelState state;
    state.disWritten = true;
    state.surfaceCount = surfaceCount;
    // The period count is taken from the list's size so the two never disagree; the writer checks
    // chosen periods against this count.
    state.stressPeriodCount = static_cast<int>(timeSteps.size());
    state.timeStepCounts = std::move(timeSteps);
    return state;
}

struct OcCase {
    const char* name;
    std::vector<int> timeSteps;
    int surfaceCount;
    veldra::OutputControlChoice choice;
    std::string blocks; // the text after the two HEAD SAVE lines
    std::vector<int> savedPeriods;
    std::vector<int> savedLayers;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const OcCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class OcFileWriterCases : public ::testing::TestWithParam<OcCase> {};

TEST_P(OcFileWriterCases, WritesAscendingUniqueBlocksAndReportsWhatIsSaved) {
    const auto& c = GetParam();
    const auto result = veldra::buildOcFile(model(c.timeSteps, c.surfaceCount), c.choice);
    ASSERT_TRUE(result.file.ok()) << veldra::joinProblems(result.file.problems);
    EXPECT_EQ(result.file.text, kHeader + c.blocks);
    EXPECT_EQ(result.savedPeriods, c.savedPeriods);
    EXPECT_EQ(result.savedLayers, c.savedLayers);
}

// Layers are one fewer than surfaces: 4 surfaces give layers 1 2 3 and 3 surfaces give 1 2. In the
// first ticked case period 2 has 10 steps, so its block reads PERIOD 2 STEP 10. Each layer number
// carries a trailing blank. The reported layers list every layer when the line names none, but
// stay empty for a one-surface model, which has no layer.
INSTANTIATE_TEST_SUITE_P(
    Choices, OcFileWriterCases,
    ::testing::Values(OcCase{"EmptyLists", {1, 2}, 3, {}, "", {}, {}},
                      OcCase{"AllPeriodsAtTheirLastStep",
                             {1, 10, 5},
                             3,
                             {true, {}, false, {"2"}},
                             "PERIOD 1 STEP 1\nSAVE HEAD 2 \nPERIOD 2 STEP 10\nSAVE HEAD 2 \n"
                             "PERIOD 3 STEP 5\nSAVE HEAD 2 \n",
                             {1, 2, 3},
                             {2}},
                      OcCase{"AllLayers",
                             {4},
                             4,
                             {false, {"1"}, true, {}},
                             "PERIOD 1 STEP 4\nSAVE HEAD 1 2 3 \n",
                             {1},
                             {1, 2, 3}},
                      // "Add" 1, 2 and then 2, 3: each period once; MODFLOW would save an extra
                      // array for a repeated block.
                      OcCase{"DuplicatePeriodsOnce",
                             {1, 2, 3},
                             3,
                             {false, {"1", "2", "2", "3"}, false, {"1"}},
                             "PERIOD 1 STEP 1\nSAVE HEAD 1 \nPERIOD 2 STEP 2\nSAVE HEAD 1 \n"
                             "PERIOD 3 STEP 3\nSAVE HEAD 1 \n",
                             {1, 2, 3},
                             {1}},
                      OcCase{"OutOfOrderAdditionsSorted",
                             {7, 8, 9},
                             3,
                             {false, {"3", "1"}, false, {"2", "1", "2"}},
                             "PERIOD 1 STEP 7\nSAVE HEAD 1 2 \nPERIOD 3 STEP 9\nSAVE HEAD 1 2 \n",
                             {1, 3},
                             {1, 2}},
                      // MODFLOW saves every layer when "SAVE HEAD" names none.
                      OcCase{"NoLayerNamedSavesEveryLayer",
                             {1},
                             3,
                             {false, {"1"}, false, {}},
                             "PERIOD 1 STEP 1\nSAVE HEAD \n",
                             {1},
                             {1, 2}},
                      OcCase{"AllLayersOfAModelWithoutLayers",
                             {2},
                             1,
                             {true, {}, true, {}},
                             "PERIOD 1 STEP 2\nSAVE HEAD \n",
                             {1},
                             {}},
                      OcCase{"TickedBoxesIgnoreTheLists",
                             {3, 3},
                             2,
                             {true, {"9"}, true, {"9"}},
                             "PERIOD 1 STEP 3\nSAVE HEAD 1 \nPERIOD 2 STEP 3\nSAVE HEAD 1 \n",
                             {1, 2},
                             {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refusal must leave the text and saved periods empty and name its reason. The base model has
// 3 periods and, from 3 surfaces, 2 layers, which is why period 4 and layer 3 fall outside it.
TEST(OcFileWriter, RefusesWhatMODFLOWCannotSaveAndWritesNothing) {
    struct Case {
        const char* name;
        bool disWritten;
        veldra::OutputControlChoice choice;
        const char* expected;
    };
    const Case cases[] = {
        {"DIS not written", false, {true, {}, true, {}}, "needs the DIS file"},
        {"period beyond the DIS file",
         true,
         {false, {"1", "4"}, false, {"1"}},
         "Stress period 4 is chosen for saving heads, but the DIS file last written has 3 "
         "stress periods."},
        {"layer beyond the model",
         true,
         {false, {"1"}, false, {"3"}},
         "Layer 3 is chosen for saving heads, but the model has 2 layers."},
        {"entry not a number", true, {false, {"x"}, false, {}}, "\"x\" is not a stress period"},
        {"entry zero", true, {false, {"0"}, false, {}}, "\"0\" is not a stress period"},
    };
    for (const auto& c : cases) {
        auto state = model({1, 2, 3}, 3);
        // Set per case so the first case can check the DIS requirement on an otherwise valid
        // model.
        state.disWritten = c.disWritten;
        const auto result = veldra::buildOcFile(state, c.choice);
        EXPECT_FALSE(result.file.ok()) << c.name;
        EXPECT_TRUE(result.file.text.empty()) << c.name;
        EXPECT_TRUE(result.savedPeriods.empty()) << c.name;
        const std::string message = veldra::joinProblems(result.file.problems);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
    }
}

TEST(OcFileWriter, RecordsWhatTheFileSavesForTheTransfer) {
    // Four surfaces give three layers. The counts start at 9 so the test shows that
    // recordSavedOutput replaces them instead of keeping old values.
    auto state = model({1, 1, 1}, 4);
    state.savedPeriodCount = 9;
    state.savedLayerCount = 9;
    const auto result = veldra::buildOcFile(state, {true, {}, false, {"3", "1"}});
    ASSERT_TRUE(result.file.ok());
    veldra::recordSavedOutput(state, result);
    // All periods were ticked, giving 1 2 3. The layer list 3, 1 comes back sorted as 1 3, and
    // each count equals its list's size.
    EXPECT_EQ(state.savedPeriods, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state.savedLayers, (std::vector<int>{1, 3}));
    EXPECT_EQ(state.savedPeriodCount, 3);
    EXPECT_EQ(state.savedLayerCount, 2);
}

} // namespace
