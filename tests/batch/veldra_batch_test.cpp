// veldra-batch run as a script runs it: on a copy of the demo project, and on the problems a
// script meets (a wrong command line, a bad project file, steps out of order).

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The demo inputs are copied into each test's project; the expected outputs are only read.
const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";

struct BatchRun {
    // Stays -1 when the child did not exit normally, e.g. it was killed by a signal.
    int status = -1;
    std::string out;
    std::string err;
};

class VeldraBatch : public testing::Test {
protected:
    // The copy lands at a fresh path inside work's temp directory, so each test changes only its
    // own copy.
    void SetUp() override { fs::copy(kDemoInputs, project, fs::copy_options::recursive); }

    // Runs veldra-batch with `arguments` (already quoted for the shell).
    BatchRun run(const std::string& arguments) const {
        const fs::path out = work.path() / "out.txt";
        const fs::path err = work.path() / "err.txt";
        // The executable path is single-quoted and arguments are pasted in as given; stdout and
        // stderr go to files in work, replaced on each run.
        const std::string command = "'" + std::string(VELDRA_BATCH_EXECUTABLE) + "' " + arguments +
                                    " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        BatchRun result;
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS take the exit code out of
        // it.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readFileText(out);
        result.err = readFileText(err);
        return result;
    }

    // Quoted because the project directory "scenario 1" contains a space.
    std::string projectArgument() const { return "'" + (project / "demo.veldra").string() + "'"; }

    TempDir work;
    // Built from work, so work must stay declared before project: members are initialised in
    // declaration order.
    fs::path project = work.path() / "scenario 1";
};

TEST_F(VeldraBatch, WritesRunsAndTransfersTheDemo) {
    const BatchRun result = run(projectArgument());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    // Each line is searched for anywhere in stdout, so order between lines is not checked.
    for (const char* line :
         {"Discretization (DIS): Modflow file exported\n",
          "Parameters (LPF): Modflow file exported\n",
          "Boundary Conditions (BA6): Modflow file exported\n",
          "Recharge+Wells (RCH, WEL): All files exported\n",
          "Output Control (OC): .oc file exported\n", "Solver and name files (PCG, NAM): written\n",
          "Normal termination of simulation", "Run: normal termination\n",
          "Grid 4 of 4: ", "Transfer: head grids written to ",
          "(Heads in meters, the length unit of the layer surfaces)\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " not in\n" << result.out;
    }
    // Every expected mf_pre file must match byte for byte; written files that have no expected
    // copy are not checked.
    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        const fs::path written = project / "mf_pre" / expected.path().filename();
        EXPECT_EQ(readFileText(written), readFileText(expected.path())) << written;
    }
    for (const char* grid : {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"}) {
        const std::string text = readFileText(project / "exchange" / grid);
        const std::string expected = readFileText(kDemoExpected / "exchange" / grid);
        // The header is exact; the heads are compared by the end-to-end test.
        EXPECT_EQ(text.substr(0, text.find("NODATA")), expected.substr(0, expected.find("NODATA")))
            << grid;
    }
}

TEST_F(VeldraBatch, WriteAloneWritesTheFilesAndRunsNothing) {
    const BatchRun result = run(projectArgument() + " --write");
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_TRUE(fs::exists(project / "mf_pre" / "demo.nam"));
    // fort.45 missing and no "Run" in stdout show that --write did nothing past writing.
    EXPECT_FALSE(fs::exists(project / "mf_pre" / "fort.45"));
    EXPECT_EQ(result.out.find("Run"), std::string::npos) << result.out;
}

struct Failure {
    const char* label;
    // Builds the command line from the already quoted project file.
    std::string (*arguments)(const std::string& projectFile);
    // Changes the copied project before the run; nothing leaves it as copied.
    void (*prepare)(const fs::path& project);
    int status;
    const char* message; // expected on standard error
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const Failure& testCase, std::ostream* out) {
    *out << testCase.label;
}

class VeldraBatchFails : public VeldraBatch, public testing::WithParamInterface<Failure> {};

// The message need only appear somewhere in stderr.
TEST_P(VeldraBatchFails, WithTheMessageTheWindowShows) {
    GetParam().prepare(project);
    const BatchRun result = run(GetParam().arguments(projectArgument()));
    EXPECT_EQ(result.status, GetParam().status) << result.out << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

void nothing(const fs::path&) {}

// Command-line errors exit with 2, project and step-order errors with 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeldraBatchFails,
    testing::Values(
        Failure{"NoProject", [](const std::string&) { return std::string(); }, nothing, 2,
                "usage: veldra-batch PROJECT.veldra"},
        Failure{"UnknownOption", [](const std::string& p) { return p + " --fast"; }, nothing, 2,
                "usage: veldra-batch"},
        Failure{"NotAProjectFile", [](const std::string&) { return std::string("/etc/hostname"); },
                nothing, 1, "/etc/hostname: not a VELDRA project file"},
        Failure{"NewerFormat", [](const std::string& p) { return p; },
                [](const fs::path& project) {
                    std::string text = readFileText(project / "demo.veldra");
                    // Replaces the 10 characters of "format = 1"; if that text were missing, find
                    // would give npos and replace would throw std::out_of_range.
                    text.replace(text.find("format = 1"), 10, "format = 7");
                    // Written in binary mode so the line endings stay as they were read.
                    std::ofstream(project / "demo.veldra", std::ios::binary) << text;
                },
                1, "demo.veldra: line 3: the project was saved by a newer VELDRA"},
        Failure{"MissingGrid", [](const std::string& p) { return p + " --write"; },
                [](const fs::path& project) { fs::remove(project / "hk1.asc"); }, 1, "hk1.asc"},
        Failure{"RunBeforeWrite", [](const std::string& p) { return p + " --run"; }, nothing, 1,
                ".dis"},
        Failure{"TransferBeforeRun", [](const std::string& p) { return p + " --transfer"; },
                nothing, 1, "fort.45"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.label; });

} // namespace
