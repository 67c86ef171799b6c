/*
 * Checks how a model run is prepared, started and judged. Each test builds a scratch directory and
 * writes small shell scripts with writeScript that act as the engine. The scripts go to
 * findEngine, runModel or runEngine along with a RecordingObserver, which keeps every output line,
 * counts progress calls and can ask for a stop after a set time. Results are checked through the
 * RunResult fields and the text from describeRunFailure. Tests that use runModel or
 * checkModelFiles first give the ModelState its paths with
 * applyProjectPaths(projectPathsFor(...)), because package and head file paths are derived from
 * them.
 */
#include "results/model_run.h"
#include "support/temp_dir.h"

#include "model/project_workspace.h"

#include "support/core/temporary_directory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Prepends a /bin/sh line and gives the owner read, write and execute rights, so the file can be
// run as a program. The path is returned so a call can be used inline as the engine argument.
fs::path writeScript(const fs::path& path, const std::string& body) {
    writeFileText(path, "#!/bin/sh\n" + body);
    // Without the execute bit the file counts as not runnable: the SkipsFiles test expects such a
    // file to be passed over.
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// The default stopAfterSeconds of -1 never asks for a stop. With RecordingObserver(0.3),
// keepRunning(0.2) returns true and keepRunning(0.3) returns false, which is how
// CancelStopsTheEngine cancels a run.
class RecordingObserver : public veldra::RunObserver {
public:
    explicit RecordingObserver(double stopAfterSeconds = -1.0) : stopAfter_(stopAfterSeconds) {}
    void outputLine(const std::string& line) override { lines.push_back(line); }
    bool keepRunning(double elapsedSeconds) override {
        // Counted on every call, including the call that returns false, so the ReportsProgress
        // test can tell that the run polled while the engine printed nothing.
        ++progressCalls;
        return stopAfter_ < 0.0 || elapsedSeconds < stopAfter_;
    }
    // Every line the observer was given, in order; compared with RunResult::lastLines when the
    // output is short.
    std::vector<std::string> lines;
    int progressCalls = 0;

private:
    double stopAfter_;
};

// --- Engine lookup -------------------------------------------------------------------------

class EngineLookup : public testing::Test {
protected:
    veldra::test::TemporaryDirectory scratch;
    fs::path searchDir = scratch.path() / "bin";
    // The blank in "usr bin" makes every lookup test also cover a search path entry that holds a
    // space.
    fs::path otherSearchDir = scratch.path() / "usr bin";
    fs::path programDir = scratch.path() / "veldra";

    void SetUp() override {
        fs::create_directories(searchDir);
        fs::create_directories(otherSearchDir);
        fs::create_directories(programDir);
    }
    // The search path string starts with two empty entries ("::") before the two real directories,
    // so each lookup also meets empty entries. The first member is the directory beside the
    // program.
    veldra::EngineSearch search() const {
        return {programDir, "::" + searchDir.string() + ":" + otherSearchDir.string()};
    }
};

// mf2005 sits only in the second search directory, yet the test expects it to win over veldra-flow
// both beside the program and in the first search directory.
TEST_F(EngineLookup, PrefersMf2005OnTheSearchPath) {
    writeScript(programDir / "veldra-flow", "exit 0\n");
    writeScript(searchDir / "veldra-flow", "exit 0\n");
    writeScript(otherSearchDir / "mf2005", "exit 0\n");
    EXPECT_EQ(veldra::findEngine(search()), otherSearchDir / "mf2005");
}

// With no mf2005 anywhere, veldra-flow beside the program is expected to win over the copy on the
// search path.
TEST_F(EngineLookup, ThenTheEngineBesideTheProgram) {
    writeScript(programDir / "veldra-flow", "exit 0\n");
    writeScript(searchDir / "veldra-flow", "exit 0\n");
    EXPECT_EQ(veldra::findEngine(search()), programDir / "veldra-flow");
}

// Only the last search path entry holds an engine, so the empty entries and the empty first
// directory must not stop the search.
TEST_F(EngineLookup, ThenTheEngineOnTheSearchPath) {
    writeScript(otherSearchDir / "veldra-flow", "exit 0\n");
    EXPECT_EQ(veldra::findEngine(search()), otherSearchDir / "veldra-flow");
}

// A plain text file and a directory, both named mf2005, are expected to be ignored, so the lookup
// falls through to veldra-flow beside the program.
TEST_F(EngineLookup, SkipsFilesThatCannotBeExecutedAndDirectories) {
    writeFileText(searchDir / "mf2005", "not a program\n");
    fs::create_directories(otherSearchDir / "mf2005");
    writeScript(programDir / "veldra-flow", "exit 0\n");
    EXPECT_EQ(veldra::findEngine(search()), programDir / "veldra-flow");
}

// The state has project paths but no model files, and the expected outcome is still
// EngineNotFound. The message has to name both mf2005 and veldra-flow so the user knows what to
// install.
TEST_F(EngineLookup, FindsNothingAndSaysWhatToInstall) {
    EXPECT_FALSE(veldra::findEngine(search()).has_value());
    ModelState state;
    veldra::applyProjectPaths(state, veldra::projectPathsFor(scratch.path() / "m"));
    RecordingObserver observer;
    const veldra::RunResult result = veldra::runModel(state, search(), observer);
    EXPECT_EQ(result.outcome, veldra::RunOutcome::EngineNotFound);
    const std::string message = veldra::describeRunFailure(result);
    EXPECT_NE(message.find("mf2005"), std::string::npos) << message;
    EXPECT_NE(message.find("veldra-flow"), std::string::npos) << message;
}

// --- Model files before a run --------------------------------------------------------------

TEST(ModelFilesBeforeRun, NoProjectYet) {
    // A default ModelState has no project, and the message is expected to point the user to New
    // Project.
    const auto message = veldra::checkModelFiles(ModelState{});
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("New Project"), std::string::npos);
}

// packageFilePath gives "model1.<extension>" inside the project. Only dis and oc are written here,
// so the message must name the other four files and must not name the two that exist.
TEST(ModelFilesBeforeRun, NamesEveryMissingPackageFile) {
    veldra::test::TemporaryDirectory scratch;
    ModelState state;
    veldra::applyProjectPaths(state, veldra::projectPathsFor(scratch.path() / "model1"));
    writeFileText(veldra::packageFilePath(state, "dis"), "x");
    writeFileText(veldra::packageFilePath(state, "oc"), "x");
    const auto message = veldra::checkModelFiles(state);
    ASSERT_TRUE(message.has_value());
    for (const char* missing : {"model1.lpf", "model1.ba6", "model1.rch", "model1.wel"}) {
        EXPECT_NE(message->find(missing), std::string::npos) << missing << "\n" << *message;
    }
    for (const char* present : {"model1.dis", "model1.oc"}) {
        EXPECT_EQ(message->find(present), std::string::npos) << present << "\n" << *message;
    }
    // Once every package file exists, checkModelFiles returns nullopt, which means nothing is left
    // to report.
    for (const char* extension : {"lpf", "ba6", "rch", "wel"}) {
        writeFileText(veldra::packageFilePath(state, extension), "x");
    }
    EXPECT_FALSE(veldra::checkModelFiles(state).has_value());
}

// --- Running a stand-in engine -------------------------------------------------------------

struct EngineCase {
    // Also gives the test its readable suffix through the name generator in
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const char* script;
    veldra::RunOutcome outcome;
    const char* lastLine;        // the last line kept, "" when none
    const char* messageMentions; // part of the failure message, "" after a normal run
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const EngineCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Each EngineCase runs once, with its script used as the engine.
class StandInEngine : public testing::TestWithParam<EngineCase> {};

TEST_P(StandInEngine, IsClassifiedFromWhatItPrinted) {
    veldra::test::TemporaryDirectory scratch;
    const fs::path engine = writeScript(scratch.path() / "engine", GetParam().script);
    RecordingObserver observer;
    const veldra::RunResult result =
        veldra::runEngine(engine, scratch.path(), "model1.nam", observer);
    EXPECT_EQ(result.outcome, GetParam().outcome) << veldra::describeRunFailure(result);
    const std::string lastLine = GetParam().lastLine;
    // An empty lastLine means the script prints nothing, so nothing may be kept.
    if (lastLine.empty()) {
        EXPECT_TRUE(result.lastLines.empty());
    } else {
        ASSERT_FALSE(result.lastLines.empty());
        EXPECT_EQ(result.lastLines.back(), lastLine);
        // None of these scripts prints more than three lines, so every line is both sent to the
        // observer and kept in lastLines.
        EXPECT_EQ(observer.lines, result.lastLines);
    }
    const std::string message = veldra::describeRunFailure(result);
    // An empty phrase means a successful run, which must give an empty failure message. Otherwise
    // the message must hold the phrase and also quote the last line, when there is one.
    if (std::string(GetParam().messageMentions).empty()) {
        EXPECT_TRUE(message.empty()) << message;
    } else {
        EXPECT_NE(message.find(GetParam().messageMentions), std::string::npos) << message;
        if (!lastLine.empty()) {
            EXPECT_NE(message.find(lastLine), std::string::npos) << message;
        }
    }
}

// Taken together, the cases show that the normal termination line alone does not decide the
// outcome. A convergence failure message wins over it. A nonzero exit status or a signal (kill -9
// $$ kills the script's own shell) turns it into NoNormalTermination. A line without a final
// newline still counts, and a line written to standard error is kept as the last line.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StandInEngine,
    testing::Values(
        EngineCase{"Normal",
                   "echo ' Solving:  Stress period:     1    Time step:     1'\n"
                   "echo ' Normal termination of simulation'\n",
                   veldra::RunOutcome::NormalTermination, " Normal termination of simulation", ""},
        EngineCase{"NormalWithoutFinalLineEnd", "printf ' Normal termination of simulation'\n",
                   veldra::RunOutcome::NormalTermination, " Normal termination of simulation", ""},
        EngineCase{"ErrorOnStandardError",
                   "echo ' Solving:  Stress period:     1'\n"
                   "echo 'model1.dis line 3: expected a number' >&2\nexit 2\n",
                   veldra::RunOutcome::NoNormalTermination, "model1.dis line 3: expected a number",
                   "exit status 2"},
        EngineCase{"ExitsZeroWithoutNormalTermination", "echo 'Stopping.'\n",
                   veldra::RunOutcome::NoNormalTermination, "Stopping.",
                   "without a normal termination"},
        EngineCase{"PrintsNothing", "exit 3\n", veldra::RunOutcome::NoNormalTermination, "",
                   "printed nothing"},
        EngineCase{"FailsToConverge",
                   "echo ' Solving:  Stress period:     2    Time step:     5'\n"
                   "echo 'FAILED TO MEET SOLVER CONVERGENCE CRITERIA 1 TIME(S)'\n"
                   "echo ' Normal termination of simulation'\nexit 1\n",
                   veldra::RunOutcome::FailedToConverge, " Normal termination of simulation",
                   "convergence"},
        EngineCase{"KilledBySignal", "echo ' Normal termination of simulation'\nkill -9 $$\n",
                   veldra::RunOutcome::NoNormalTermination, " Normal termination of simulation",
                   "signal 9"},
        EngineCase{"NormalTerminationButFailingExit",
                   "echo ' Normal termination of simulation'\nexit 1\n",
                   veldra::RunOutcome::NoNormalTermination, " Normal termination of simulation",
                   "exit status 1"}),
    [](const testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

// The project path contains blanks, so this checks that the name file reaches the engine as a
// single argument. preDirectory is created first because the engine is expected to run inside it.
TEST(StandInEngineRun, RunsInThePreDirectoryWithTheNameFileAsOneArgument) {
    veldra::test::TemporaryDirectory scratch;
    ModelState state;
    veldra::applyProjectPaths(
        state, veldra::projectPathsFor(scratch.path() / "my projects" / "river model"));
    fs::create_directories(state.preDirectory);
    const fs::path bin = scratch.path() / "bin";
    // Besides recording where it ran and what arguments it got, the script writes a non-empty
    // fort.45 so that the head file check passes (see RunHeads).
    writeScript(bin / "mf2005", "pwd > where.txt\necho \"$#|$1\" > arguments.txt\n"
                                "echo '      45.00' > fort.45\n"
                                "echo ' Normal termination of simulation'\n");
    RecordingObserver observer;
    // An empty program directory and a search path of just bin, so bin/mf2005 is the only engine
    // that can be found.
    const veldra::RunResult result = veldra::runModel(state, {{}, bin.string()}, observer);
    EXPECT_EQ(result.outcome, veldra::RunOutcome::NormalTermination);
    EXPECT_EQ(result.engine, bin / "mf2005");
    // "1|river model.nam" means exactly one argument, the name file named after the project, kept
    // whole despite the blank.
    EXPECT_EQ(readFileText(fs::path(state.preDirectory) / "arguments.txt"), "1|river model.nam\n");
    EXPECT_EQ(readFileText(fs::path(state.preDirectory) / "where.txt"), state.preDirectory + "\n");
}

TEST(StandInEngineRun, KeepsOnlyTheLastLines) {
    veldra::test::TemporaryDirectory scratch;
    const fs::path engine = writeScript(
        scratch.path() / "engine", "i=1\nwhile [ $i -le 40 ]; do echo \"line $i\"; i=$((i+1)); "
                                   "done\nexit 1\n");
    RecordingObserver observer;
    const veldra::RunResult result =
        veldra::runEngine(engine, scratch.path(), "model1.nam", observer);
    EXPECT_EQ(observer.lines.size(), 40u);
    ASSERT_GE(result.lastLines.size(), 5u);
    EXPECT_LT(result.lastLines.size(), 40u);
    EXPECT_EQ(result.lastLines.back(), "line 40");
    EXPECT_EQ(result.lastLines.front(), "line " + std::to_string(41 - result.lastLines.size()));
}

// The script prints nothing for one second. More than three keepRunning calls in that time show
// that progress is reported on a timer and not only when output arrives.
TEST(StandInEngineRun, ReportsProgressWhileTheEngineIsSilent) {
    veldra::test::TemporaryDirectory scratch;
    const fs::path engine = writeScript(scratch.path() / "engine",
                                        "sleep 1\necho ' Normal termination of simulation'\n");
    RecordingObserver observer;
    const veldra::RunResult result =
        veldra::runEngine(engine, scratch.path(), "model1.nam", observer);
    EXPECT_EQ(result.outcome, veldra::RunOutcome::NormalTermination);
    EXPECT_GT(observer.progressCalls, 3);
    EXPECT_GT(result.elapsedSeconds, 0.5);
}

// exec turns the sleep into the engine process itself, so the run can end early only if that
// process is stopped. An elapsed time under 30 seconds shows the run did not wait out the
// 60-second sleep.
TEST(StandInEngineRun, CancelStopsTheEngine) {
    veldra::test::TemporaryDirectory scratch;
    const fs::path engine = writeScript(scratch.path() / "engine", "echo started\nexec sleep 60\n");
    // keepRunning returns false once 0.3 seconds have passed, which cancels the run.
    RecordingObserver observer(0.3);
    const veldra::RunResult result =
        veldra::runEngine(engine, scratch.path(), "model1.nam", observer);
    EXPECT_EQ(result.outcome, veldra::RunOutcome::Cancelled);
    EXPECT_LT(result.elapsedSeconds, 30.0);
    EXPECT_NE(veldra::describeRunFailure(result).find("stopped"), std::string::npos);
}

// A run is a success only when the engine says so and its head file holds something: a full
// disk makes MODFLOW-2005 print "Normal termination" beside an empty fort.45.
struct HeadFileCase {
    const char* name;
    const char* script;
    veldra::RunOutcome outcome;
    const char* messageMentions;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const HeadFileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RunHeads : public testing::TestWithParam<HeadFileCase> {};

// Runs through runModel in the project's preDirectory. Every script prints the normal termination
// line, so only the state of fort.45 decides the outcome.
TEST_P(RunHeads, DecideTheOutcomeOfANormalTermination) {
    veldra::test::TemporaryDirectory scratch;
    ModelState state;
    veldra::applyProjectPaths(state, veldra::projectPathsFor(scratch.path() / "model1"));
    fs::create_directories(state.preDirectory);
    const fs::path bin = scratch.path() / "bin";
    writeScript(bin / "mf2005", GetParam().script);
    RecordingObserver observer;
    const veldra::RunResult result = veldra::runModel(state, {{}, bin.string()}, observer);
    EXPECT_EQ(result.outcome, GetParam().outcome) << veldra::describeRunFailure(result);
    const std::string message = veldra::describeRunFailure(result);
    if (std::string(GetParam().messageMentions).empty()) {
        EXPECT_TRUE(message.empty()) << message;
    } else {
        EXPECT_NE(message.find(GetParam().messageMentions), std::string::npos) << message;
        // Every failure message must also give the full head file path so the user can find it.
        EXPECT_NE(message.find(veldra::headFilePath(state).string()), std::string::npos) << message;
    }
}

// ": > fort.45" creates an empty file and "mkdir fort.45" puts a directory in its place. Each case
// expects its own wording in the message.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunHeads,
    testing::Values(
        HeadFileCase{"HeadsSaved",
                     "echo '      45.00' > fort.45\necho ' Normal termination of simulation'\n",
                     veldra::RunOutcome::NormalTermination, ""},
        HeadFileCase{"EmptyHeadFile", ": > fort.45\necho ' Normal termination of simulation'\n",
                     veldra::RunOutcome::NoHeads, "is empty"},
        HeadFileCase{"NoHeadFile", "echo ' Normal termination of simulation'\n",
                     veldra::RunOutcome::NoHeads, "is missing"},
        HeadFileCase{"HeadFileIsADirectory",
                     "mkdir fort.45\necho ' Normal termination of simulation'\n",
                     veldra::RunOutcome::NoHeads, "is a directory"}),
    [](const testing::TestParamInfo<HeadFileCase>& info) { return std::string(info.param.name); });

struct StartFailureCase {
    const char* name;
    const char* content;       // the engine file, executable; nullptr: no file at all
    const char* workingSubdir; // directory to run in, below the scratch directory
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const StartFailureCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class EngineThatCannotStart : public testing::TestWithParam<StartFailureCase> {};

// With content nullptr no engine file is created at all. Otherwise the content is written as
// given, with its own #! line, and made executable.
TEST_P(EngineThatCannotStart, IsReportedWithTheReason) {
    veldra::test::TemporaryDirectory scratch;
    const fs::path engine = scratch.path() / "engine";
    if (GetParam().content != nullptr) {
        writeFileText(engine, GetParam().content);
        fs::permissions(engine, fs::perms::owner_all);
    }
    RecordingObserver observer;
    const veldra::RunResult result = veldra::runEngine(
        engine, scratch.path() / GetParam().workingSubdir, "model1.nam", observer);
    // CouldNotStart must come with a non-empty startError, and the message must name the engine
    // path.
    EXPECT_EQ(result.outcome, veldra::RunOutcome::CouldNotStart);
    EXPECT_FALSE(result.startError.empty());
    const std::string message = veldra::describeRunFailure(result);
    EXPECT_NE(message.find("Could not start"), std::string::npos) << message;
    EXPECT_NE(message.find(engine.string()), std::string::npos) << message;
}

// The three reasons are a missing file, a #! line naming an interpreter that does not exist, and a
// working directory ("gone") that is never created.
INSTANTIATE_TEST_SUITE_P(
    Reasons, EngineThatCannotStart,
    testing::Values(StartFailureCase{"NoSuchFile", nullptr, ""},
                    StartFailureCase{"MissingInterpreter", "#!/no/such/interpreter\n", ""},
                    StartFailureCase{"NoWorkingDirectory", "#!/bin/sh\nexit 0\n", "gone"}),
    [](const testing::TestParamInfo<StartFailureCase>& info) {
        return std::string(info.param.name);
    });

} // namespace

namespace {

// discardEarlierHeads returns nullopt both when there is no head file and after it has removed
// one, so an absent file is not an error.
TEST(EarlierHeads, AreRemovedBeforeARunAndTheirAbsenceIsFine) {
    veldra::test::TemporaryDirectory scratch;
    ModelState state;
    state.preDirectory = (scratch.path() / "mf_pre").string();
    std::filesystem::create_directories(state.preDirectory);
    EXPECT_EQ(veldra::discardEarlierHeads(state), std::nullopt); // nothing to remove
    // The temporary ofstream is closed at the end of this statement, so the file exists on disk
    // before discardEarlierHeads is called.
    std::ofstream(veldra::headFilePath(state)) << "  52.00    \n";
    EXPECT_EQ(veldra::discardEarlierHeads(state), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(veldra::headFilePath(state)));
}

TEST(EarlierHeads, ThatCannotBeRemovedAreReported) {
    veldra::test::TemporaryDirectory scratch;
    ModelState state;
    // preDirectory is not created separately here; create_directories on the head file path
    // creates it too.
    state.preDirectory = (scratch.path() / "mf_pre").string();
    // A non-empty directory in the head file's place cannot be removed.
    std::filesystem::create_directories(veldra::headFilePath(state) / "inside");
    const auto problem = veldra::discardEarlierHeads(state);
    ASSERT_TRUE(problem.has_value());
    // The problem text is expected to name fort.45, the file that could not be removed.
    EXPECT_NE(problem->find("fort.45"), std::string::npos) << *problem;
}

} // namespace
