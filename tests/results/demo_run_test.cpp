// The demo model's MODFLOW files, run by VELDRA's own engine through the model run, and its
// heads brought back as grids: the run and the transfer together give the reference grids.
#include "results/list_file_report.h"
#include "results/model_run.h"
#include "results/transfer2gis.h"

#include "model/project_workspace.h"
#include "support/core/temporary_directory.h"
#include "support/result_grid_check.h"
#include "support/temp_dir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps every line the engine prints and never asks the run to stop.
class NoProgress : public veldra::RunObserver {
public:
    void outputLine(const std::string& line) override { printed.push_back(line); }
    bool keepRunning(double) override { return true; }
    std::vector<std::string> printed;
};

// Agrees to replace existing grids and to go on after each grid, so the transfer runs without
// asking anything.
class NoQuestions : public TransferProgress {
public:
    bool replaceExisting(const std::vector<std::string>&) override { return true; }
    bool gridDone(std::size_t, std::size_t, const std::string&) override { return true; }
};

fs::path buildDirectory() {
    // The test binary sits one directory below the build directory, so this goes two levels up
    // from /proc/self/exe, which exists only on Linux.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

TEST(DemoRun, VeldraFlowRunsTheDemoAndTheTransferGivesTheReferenceGrids) {
    const fs::path engine = buildDirectory() / "veldra-flow";
    // Without a built engine the test is skipped rather than failed.
    if (!fs::exists(engine)) {
        GTEST_SKIP() << "veldra-flow is not built beside the tests: " << engine;
    }
    const fs::path demo = fs::path(VELDRA_TEST_DATA_DIR) / "demo/expected";
    veldra::test::TemporaryDirectory directory;
    ModelState state;
    const veldra::ProjectPaths paths = veldra::projectPathsFor(directory / "demo");
    // A returned value would describe a problem; none is expected.
    ASSERT_FALSE(veldra::createProjectDirectories(paths).has_value());
    veldra::applyProjectPaths(state, paths);
    // The demo's input files are copied into the project's pre directory before the model files
    // are checked.
    for (const auto& entry : fs::directory_iterator(demo / "mf_pre")) {
        fs::copy_file(entry.path(), fs::path(state.preDirectory) / entry.path().filename());
    }
    ASSERT_FALSE(veldra::checkModelFiles(state).has_value());

    NoProgress progress;
    const veldra::RunResult run =
        veldra::runModel(state, {buildDirectory(), "/nonexistent"}, progress);
    ASSERT_TRUE(run.ok()) << veldra::describeRunFailure(run);
    EXPECT_EQ(run.engine, engine);
    EXPECT_TRUE(fs::is_regular_file(fs::path(state.postDirectory) / "demo.lst"));

    // The run report's reading of the list file: the seven time steps (one steady, six
    // transient), each converged with its iterations, and a budget that balances.
    const veldra::ListFileReport report =
        veldra::readListFileReport(readFileText(veldra::listFilePathOf(state)));
    ASSERT_EQ(report.steps.size(), 7u);
    for (const veldra::StepSummary& step : report.steps) {
        // Through value_or, a missing iteration count or head change fails these checks.
        EXPECT_TRUE(step.converged) << step.period << "/" << step.step;
        EXPECT_GT(step.outerIterations.value_or(0), 0);
        EXPECT_LE(std::fabs(step.largestHeadChange.value_or(1.0)), 1e-4);
    }
    // The last step is period 2, step 6: one steady step in period 1 and six transient ones in
    // period 2.
    EXPECT_EQ(report.steps.back().period, 2);
    EXPECT_EQ(report.steps.back().step, 6);
    ASSERT_FALSE(report.budgets.empty());
    const veldra::BudgetBlock& last = report.budgets.back();
    EXPECT_EQ(last.period, 2);
    EXPECT_EQ(last.step, 6);
    EXPECT_EQ(last.in.size(), 4u);
    EXPECT_GT(last.totalIn.cumulative, 0.0);
    // Inflow and outflow agree to within 0.1 % of the inflow.
    EXPECT_NEAR(last.totalIn.cumulative, last.totalOut.cumulative, 1e-3 * last.totalIn.cumulative);
    EXPECT_LT(std::fabs(last.percentDiscrepancyCumulative), 1.0);

    NoQuestions questions;
    transferResults transfer(questions);
    transfer.setFile((fs::path(state.preDirectory) / "fort.45").string(), state.exchangeDirectory);
    transfer.setGridParams(40, 30, 2, 2, 500000, 5200000, 50);
    // The points must be read from the file before analyze_file_content runs; either failure
    // reports transfer.error.
    ASSERT_TRUE(transfer.getPointsFromFile()) << transfer.error;
    ASSERT_TRUE(transfer.analyze_file_content()) << transfer.error;
    ASSERT_TRUE(transfer.writeProblems.empty());

    // Heads agree with the reference run to one unit of their fourth significant digit.
    for (const char* name : {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"}) {
        veldra::test::expectMatchesReferenceGrid(fs::path(state.exchangeDirectory) / name,
                                                 demo / "exchange" / name, 1);
    }
}

} // namespace
