// Input errors end the run with a message naming the file, the line and the problem (standard
// error and list file), a non-zero exit status, and no head file written.
#include "engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One way to spoil the copied model, and the text that must appear in standard error.
// `listFileKnown` says whether the same text must also reach the list file; it is false only for
// the unknown name-file type.
struct BadInput {
    const char* name;
    std::function<void(const CaseCopy&)> spoil;
    const char* message;
    bool listFileKnown;
};

// Each row becomes one test, named by its `name` field.
const BadInput badInputs[] = {
    {"missingPackageFile",
     [](const CaseCopy& m) { std::filesystem::remove(m.pre() / "model.rch"); },
     "model.rch: cannot open the file", true},
    {"unknownPackageType", [](const CaseCopy& m) { m.replaceIn("model.nam", "WEL 12", "LAK 12"); },
     "model.nam, line 6: unknown file type 'LAK'", false},
    {"unreadableArrayControlLine",
     [](const CaseCopy& m) {
         // The search text includes the following control line, so it matches the DELR line that
         // comes right before another CONSTANT line.
         m.replaceIn("model.dis", "CONSTANT 100\nCONSTANT", "KONSTANT 100\nCONSTANT");
     },
     "model.dis, line 3: unreadable array control line for DELR", true},
    {"tooFewValues",
     [](const CaseCopy& m) {
         // The recharge array gets 2 values where the message expects 20 for row 1.
         m.write(m.pre() / "model.rch", "3 0\n0 0\nINTERNAL 1.0 (FREE)\n1e-9 1e-9\n");
     },
     "model.rch, line 4: too few values for RECH of stress period 1 row 1: expected 20, "
     "found 2",
     true},
    {"tooFewLayerTypes", [](const CaseCopy& m) { m.write(m.pre() / "model.lpf", "0 -2e20 0\n"); },
     "model.lpf, line 1: too few values for LAYTYP: expected 1, found 0", true},
    {"zeroCellWidth",
     [](const CaseCopy& m) {
         // A width of 0 must be refused, not divided by.
         m.replaceIn("model.dis", "CONSTANT 100\nCONSTANT", "CONSTANT 0\nCONSTANT");
     },
     "model.dis, line 3: DELR of column 1 is 0; cell widths must be positive", true},
    {"steadyOrTransientWordMissing",
     [](const CaseCopy& m) { m.replaceIn("model.dis", "86400 1 1 Ss", "86400 1 1"); },
     "model.dis, line 37: stress period 1 is neither steady state (SS) nor transient (TR)", true},
    {"wellOutsideTheGrid", [](const CaseCopy& m) { m.replaceIn("model.wel", "1 8 7 ", "1 16 7 "); },
     "model.wel, line 3: the well at layer 1, row 16, column 7 lies outside the grid", true},
    {"wellInLayerZero", [](const CaseCopy& m) { m.replaceIn("model.wel", "1 4 15 ", "0 4 15 "); },
     "model.wel, line 4: the well at layer 0, row 4, column 15 lies outside the grid", true},
    {"missingNameFileLine",
     [](const CaseCopy& m) { m.replaceIn("model.nam", "PCG 15 model.pcg\n", ""); },
     "model.nam: the name file has no PCG line", true},
};

class BadInputRun : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputRun, StopsWithMessageAndNonZeroExit) {
    CaseCopy model("c01_confined_one_layer");
    GetParam().spoil(model);
    // A head file with known text is placed first; finding it unchanged after the run shows no
    // head file was written.
    model.write(model.pre() / "fort.45", "earlier heads\n");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_NE(run.exitStatus, 0);
    // The message is found as a substring; on failure all of standard error is printed.
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Normal termination"), std::string::npos);
    EXPECT_EQ(model.read(model.pre() / "fort.45"), "earlier heads\n");
    if (GetParam().listFileKnown) {
        EXPECT_NE(model.read(model.post() / "model.lst").find(GetParam().message),
                  std::string::npos);
    }
}

// The suite names each case after its `name`, so names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Errors, BadInputRun, testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, MissingNameFileIsReported) {
    CaseCopy model("c01_confined_one_layer");
    // The name is given without an extension, and the message must name "nothere.nam".
    const ProcessResult run = runVeldraFlow(model.pre(), "nothere");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("nothere.nam: cannot open the file"), std::string::npos) << run.err;
}

TEST(CommandLine, NameWithoutExtensionFindsTheNameFile) {
    CaseCopy model("c01_confined_one_layer");
    const ProcessResult run = runVeldraFlow(model.pre(), "model");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(model.pre() / "fort.45"));
}

TEST(CommandLine, UnwritableListFileIsAnError) {
    CaseCopy model("c01_confined_one_layer");
    // Removing the output directory leaves nowhere to write the list file.
    std::filesystem::remove(model.post());
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("cannot write the list file"), std::string::npos) << run.err;
}

TEST(Convergence, FailureIsReportedTheRunGoesOnAndTheExitIsNonZero) {
    CaseCopy model("c03_transient_confined");
    // Lowering the first value from 100 to 1 makes steps fail to converge, as the checks below
    // expect.
    model.replaceIn("model.pcg", "100 30  1", "1 30  1");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_NE(run.exitStatus, 0);
    // The count on standard output is that of the steps the list file reports as failed.
    const std::string phrase = "FAILED TO MEET SOLVER CONVERGENCE CRITERIA ";
    const auto at = run.out.find(phrase);
    ASSERT_NE(at, std::string::npos) << run.out;
    // stoi reads the count right after the phrase. For "...CRITERIA 4 TIME(S)\n", failed is 4, and
    // the next 9 characters after the one digit must be " TIME(S)\n".
    const int failed = std::stoi(run.out.substr(at + phrase.size()));
    EXPECT_EQ(run.out.substr(at + phrase.size() + std::to_string(failed).size(), 9), " TIME(S)\n");
    const std::string list = model.read(model.post() / "model.lst");
    int reported = 0;
    // Each search restarts one character past the last match, so every occurrence is counted once.
    for (auto p = list.find("FAILURE TO MEET"); p != std::string::npos;
         p = list.find("FAILURE TO MEET", p + 1)) {
        ++reported;
    }
    EXPECT_GE(failed, 1);
    EXPECT_EQ(failed, reported);
    EXPECT_EQ(run.out.find("Normal termination"), std::string::npos);
    // The run still reaches step 6 of period 3 despite the failures.
    EXPECT_NE(run.out.find("Stress period:     3    Time step:     6"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(model.pre() / "fort.45"));
}

TEST(DryCells, ConstantHeadCellGoingDryStopsTheRun) {
    CaseCopy model("c05_inactive_and_dry");
    // Constant heads of layer 1 below its bottom.
    model.replaceIn("model.ba6", "INTERNAL 1.0 (FREE) 12\n45 44.8",
                    "INTERNAL 1.0 (FREE) 12\n-500 44.8");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("constant-head cell at layer 1, row 1, column 1 went dry"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(model.pre() / "fort.45"));
}

} // namespace
