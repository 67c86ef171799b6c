// Small models whose heads follow from the equations by hand: vertical conductance through a
// confining bed, the three recharge options, wells, storage (Ss and Sy) over time steps with a
// multiplier, and the top below the bottom as an input error.
#include "engine/engine_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using veldra::engine::EngineOptions;
using veldra::engine::runEngine;

struct ModelRun {
    int status = -1;
    std::string out, err;
    std::vector<double> heads; // every value of fort.45
    std::string list;
};

ModelRun runModel(const TempDir& dir, const std::string& dis, const std::string& bas,
                  const std::string& lpf, const std::string& extraNameLines,
                  const std::vector<std::pair<std::string, std::string>>& extraFiles) {
    dir.write("model.nam", "LIST 1 model.lst\nBAS6 2 model.ba6\nDIS 9 model.dis\nLPF 7 "
                           "model.lpf\nPCG 15 model.pcg\nOC 33 model.oc\n" +
                               extraNameLines);
    dir.write("model.dis", dis);
    dir.write("model.ba6", bas);
    dir.write("model.lpf", lpf);
    dir.write("model.pcg", "50 30 1\n1e-7 1e-7 1 1 0 2 1\n");
    dir.write("model.oc", "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\nPERIOD 1 STEP 1\n"
                          "SAVE HEAD\nPERIOD 1 STEP 4\nSAVE HEAD\n");
    for (const auto& [name, text] : extraFiles) {
        dir.write(name, text);
    }
    EngineOptions options;
    options.workingDirectory = dir.path();
    std::ostringstream out, err;
    ModelRun run;
    run.status = runEngine({"model.nam"}, out, err, options);
    run.out = out.str();
    run.err = err.str();
    std::ifstream heads(dir.path() / "fort.45");
    for (std::string line; std::getline(heads, line);) {
        for (std::size_t at = 0; at < line.size(); at += 11) {
            run.heads.push_back(std::stod(line.substr(at, 11)));
        }
    }
    std::ifstream list(dir.path() / "model.lst");
    std::ostringstream listText;
    listText << list.rdbuf();
    run.list = listText.str();
    return run;
}

// One column of two confined layers of 10 x 10 m: layer 1 (0 to -10 m, VK 0.5) at a constant
// head of 10, a confining bed (-10 to -12 m, VKCB 0.01), layer 2 (-12 to -20 m, VK 0.25).
// CV = 100 / (5 / 0.5 + 2 / 0.01 + 4 / 0.25) = 100 / 226.
const char* twoLayerDis = "2 1 1 1 1 2\n1 0\nCONSTANT 10\nCONSTANT 10\nCONSTANT 0\n"
                          "CONSTANT -10\nCONSTANT -12\nCONSTANT -20\n1 1 1 SS\n";
const char* twoLayerBas = "FREE\nCONSTANT -1\nCONSTANT 1\n-999\nCONSTANT 10\nCONSTANT 10\n";
const char* twoLayerLpf = "0 -1e30 0\n0 0\n0 0\n1 1\n0 0\n0 0\nCONSTANT 1\nCONSTANT 0.5\n"
                          "CONSTANT 0.01\nCONSTANT 1\nCONSTANT 0.25\n";
constexpr double verticalConductance = 100.0 / 226.0;

struct SourceCase {
    const char* name;
    const char* nameLine;
    const char* file;
    const char* text;
    double lowerHead;
};

const SourceCase sourceCases[] = {
    {"wellInLowerLayer", "WEL 12 model.wel\n", "model.wel", "1 0\n1 0\n2 1 1 -0.5\n",
     10.0 - 0.5 / verticalConductance},
    {"rechargeIntoNamedLayer", "RCH 10 model.rch\n", "model.rch",
     "2 0\n0 0\nCONSTANT 0.002\nCONSTANT 2\n", 10.0 + 0.2 / verticalConductance},
    {"rechargeIntoTopLayerOnly", "RCH 10 model.rch\n", "model.rch", "1 0\n0\nCONSTANT 0.002\n",
     10.0},
    {"rechargeStopsAtConstantHead", "RCH 10 model.rch\n", "model.rch", "3 0\n0\nCONSTANT 0.002\n",
     10.0},
};

class Sources : public testing::TestWithParam<SourceCase> {};

TEST_P(Sources, LowerLayerHeadFollowsFromTheVerticalConductance) {
    TempDir dir;
    const ModelRun run = runModel(dir, twoLayerDis, twoLayerBas, twoLayerLpf, GetParam().nameLine,
                                  {{GetParam().file, GetParam().text}});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.heads.size(), 2u);
    EXPECT_DOUBLE_EQ(run.heads[0], 10.0);
    EXPECT_NEAR(run.heads[1], GetParam().lowerHead, 0.006);
}

INSTANTIATE_TEST_SUITE_P(Column, Sources, testing::ValuesIn(sourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StorageCase {
    const char* name;
    const char* laytyp;
    const char* storageArrays; // Ss (and Sy)
    double rate;
    double finalHead;
};

// One isolated 10 x 10 m cell, top 20, bottom 0, starting at 10, pumped for
// 100 time units in 4 steps growing by 1.5: the drop is Q t / S whatever the steps.
const StorageCase storageCases[] = {
    // Confined: S = Ss b A = 1e-4 * 20 * 100 = 0.2.
    {"confinedSpecificStorage", "0", "CONSTANT 1e-4\n", -0.002, 10.0 - 0.002 * 100 / 0.2},
    // Convertible below its top: S = Sy A = 0.2 * 100 = 20.
    {"convertibleSpecificYield", "1", "CONSTANT 1e-4\nCONSTANT 0.2\n", -0.02,
     10.0 - 0.02 * 100 / 20.0},
};

class Storage : public testing::TestWithParam<StorageCase> {};

TEST_P(Storage, DropIsRateTimesTimeOverStorage) {
    TempDir dir;
    const std::string lpf = std::string("0 -1e30 0\n") + GetParam().laytyp +
                            "\n0\n1\n0\n0\nCONSTANT 1\nCONSTANT 1\n" + GetParam().storageArrays;
    char wel[64];
    std::snprintf(wel, sizeof wel, "1 0\n1 0\n1 1 1 %g\n", GetParam().rate);
    const ModelRun run = runModel(dir,
                                  "1 1 1 1 1 2\n0\nCONSTANT 10\nCONSTANT 10\nCONSTANT 20\n"
                                  "CONSTANT 0\n100 4 1.5 TR\n",
                                  "FREE\nCONSTANT 1\n-999\nCONSTANT 10\n", lpf,
                                  "WEL 12 model.wel\n", {{"model.wel", wel}});
    ASSERT_EQ(run.status, 0) << run.err << run.list;
    // Saved after step 1 and after step 4.
    ASSERT_EQ(run.heads.size(), 2u);
    EXPECT_NEAR(run.heads[1], GetParam().finalHead, 0.001);
    // Step 1 lasts 100 * 0.5 / (1.5^4 - 1) of the 100.
    const double firstStep = 100.0 * 0.5 / (1.5 * 1.5 * 1.5 * 1.5 - 1.0);
    EXPECT_NEAR(run.heads[0], 10.0 + (GetParam().finalHead - 10.0) * firstStep / 100.0, 0.001);
    EXPECT_NE(run.list.find("TIME STEP LENGTH"), std::string::npos);
    EXPECT_NE(run.out.find("Time step:     4"), std::string::npos);
    // The final step's budget: storage releases exactly what the well takes.
    const auto budget = run.list.rfind("VOLUMETRIC BUDGET");
    ASSERT_NE(budget, std::string::npos);
    EXPECT_NE(run.list.find("STORAGE =", budget), std::string::npos);
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.4E", -GetParam().rate);
    EXPECT_NE(run.list.find(rate, budget), std::string::npos) << run.list.substr(budget);
}

INSTANTIATE_TEST_SUITE_P(SingleCell, Storage, testing::ValuesIn(storageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, TopBelowBottomIsAnInputError) {
    TempDir dir;
    const ModelRun run = runModel(dir,
                                  "1 1 2 1 1 2\n0\nCONSTANT 10\nCONSTANT 10\nINTERNAL 1 (FREE) 0\n"
                                  "20 -5\nCONSTANT 0\n1 1 1 SS\n",
                                  "FREE\nCONSTANT 1\n-999\nCONSTANT 10\n",
                                  "0 -1e30 0\n0\n0\n1\n0\n0\nCONSTANT 1\nCONSTANT 1\n", "", {});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("model.dis: the cell at layer 1, row 1, column 2 has its top below "
                           "its bottom"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.list.find("has its top below its bottom"), std::string::npos);
}

} // namespace

namespace {

// Heads so large that the solver's inner products overflow: the step fails with its reason on
// standard error and in the list file, never "Normal termination".
TEST(SolverFailure, IsReportedAndEndsTheRun) {
    TempDir dir;
    const ModelRun run = runModel(dir,
                                  "1 1 3 1 1 2\n0\nCONSTANT 10\nCONSTANT 10\nCONSTANT 20\n"
                                  "CONSTANT 0\n1 1 1 SS\n",
                                  "FREE\nINTERNAL 1 (FREE) 0\n-1 1 1\n-999\n"
                                  "INTERNAL 1.0 (FREE) 0\n0 1e300 1e300\n",
                                  "0 -1e30 0\n0\n0\n1\n0\n0\nCONSTANT 1\nCONSTANT 1\n", "", {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("Normal termination"), std::string::npos) << run.out;
    const std::string reason = "time step 1 of stress period 1: the linear solver failed in "
                               "outer iteration 1: the residual is too large to be represented";
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    EXPECT_NE(run.list.find(reason), std::string::npos) << run.list;
    EXPECT_NE(run.list.find("SOLVER FAILURE IN TIME STEP 1 OF STRESS PERIOD 1"), std::string::npos);
}

} // namespace
