// Which arrays the head file receives: OC blocks in order, layers ascending, a block naming a
// time step already passed applied to the current step, unnamed units written to fort.N.
#include "engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(OutputControl, LayersAreSavedInAscendingOrderAndAPassedStepAppliesToTheCurrentOne) {
    CaseCopy model("c03_transient_confined"); // 2 layers of 20 rows x 24 columns: 60 lines each
    model.write(model.pre() / "model.oc",
                "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\nPERIOD 1 STEP 1\nSAVE HEAD 2 1\n"
                "PERIOD 1 STEP 1\nSAVE HEAD 2\n");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string heads = model.read(model.pre() / "fort.45");
    ASSERT_EQ(lineCount(heads), 3u * 60u);
    const std::string expected = model.read(model.reference() / "expected-fort.45");
    // The first array is layer 1 of period 1, whatever order SAVE HEAD names the layers in.
    EXPECT_EQ(heads.substr(0, heads.find('\n')), expected.substr(0, expected.find('\n')));
}

TEST(OutputControl, ANamedUnitWritesToItsFile) {
    CaseCopy model("c01_confined_one_layer");
    model.replaceIn("model.nam", "OC 33 model.oc", "OC 33 model.oc\nDATA 45 heads.txt");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(model.pre() / "fort.45"));
    EXPECT_EQ(model.read(model.pre() / "heads.txt"),
              model.read(model.reference() / "expected-fort.45"));
}

TEST(OutputControl, LabelPutsAHeaderBeforeEachArray) {
    CaseCopy model("c01_confined_one_layer");
    model.replaceIn("model.oc", "(10G11.4)", "(10G11.4) LABEL");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string heads = model.read(model.pre() / "fort.45");
    EXPECT_EQ(lineCount(heads), 1u + 30u);
    EXPECT_NE(heads.substr(0, heads.find('\n')).find("HEAD"), std::string::npos);
}

// Heads go to the file as each step ends, but the file replaces the earlier one only when the run
// ends well: a run that fails after two saved steps (a well so strong in period 3 that the
// solver's numbers overflow) leaves the old head file and no temporary file.
TEST(OutputControl, RunFailingAfterSavedStepsKeepsTheOldHeadFile) {
    CaseCopy model("c03_transient_confined");
    model.replaceIn("model.wel", "2 10 12 -0.0092592", "2 10 12 -1e308");
    model.write(model.pre() / "fort.45", "old heads\n");
    const std::vector<std::filesystem::path> before(
        std::filesystem::directory_iterator(model.pre()), {});
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam", "eigen");
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("stress period 3"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Stress period:     2    Time step:     6"), std::string::npos);
    EXPECT_EQ(model.read(model.pre() / "fort.45"), "old heads\n");
    const std::vector<std::filesystem::path> after(std::filesystem::directory_iterator(model.pre()),
                                                   {});
    EXPECT_EQ(after.size(), before.size());
}

} // namespace
