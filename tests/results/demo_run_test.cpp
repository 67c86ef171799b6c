// The demo model's MODFLOW files, run by VELDRA's own engine through the model run, and its
// heads brought back as grids: the run and the transfer together give the reference grids.
#include "results/model_run.h"
#include "results/transfer2gis.h"

#include "model/project_workspace.h"
#include "support/core/temporary_directory.h"
#include "support/result_grid_check.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NoProgress : public veldra::RunObserver {
public:
    void outputLine(const std::string& line) override { printed.push_back(line); }
    bool keepRunning(double) override { return true; }
    std::vector<std::string> printed;
};

class NoConfirmation : public TransferConfirmation {
public:
    void confirm(const std::string&) override {}
};

fs::path buildDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

TEST(DemoRun, VeldraFlowRunsTheDemoAndTheTransferGivesTheReferenceGrids) {
    const fs::path engine = buildDirectory() / "veldra-flow";
    if (!fs::exists(engine)) {
        GTEST_SKIP() << "veldra-flow is not built beside the tests: " << engine;
    }
    const fs::path demo = fs::path(VELDRA_TEST_DATA_DIR) / "demo/expected";
    veldra::test::TemporaryDirectory directory;
    ModelState state;
    const veldra::ProjectPaths paths = veldra::projectPathsFor(directory / "demo");
    ASSERT_FALSE(veldra::createProjectDirectories(paths).has_value());
    veldra::applyProjectPaths(state, paths);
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

    NoConfirmation confirmation;
    transferResults transfer(confirmation);
    transfer.setFile((fs::path(state.preDirectory) / "fort.45").string(), state.exchangeDirectory);
    transfer.setGridParams(40, 30, 2, 2, 500000, 5200000, 50);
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
