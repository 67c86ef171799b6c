/*
 * Finds a flow engine, runs it on a model's name file and turns what happens into a RunResult.
 * runModel chains the steps: findEngine picks the program, and runEngine spawns it with standard
 * output and error on one pipe. readOutput then polls that pipe, feeds OutputLines and asks the
 * observer at intervals whether to go on. After that, waitForExit collects the exit status, and
 * classify and requireHeads settle the outcome. describeRunFailure turns any other outcome into a
 * message that ends with the engine's last lines.
 */
#include "results/model_run.h"

#include "model/project_workspace.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace veldra {

namespace {

// This is how many of the engine's last lines a RunResult keeps for the failure message.
constexpr std::size_t kLastLineCount = 12;
constexpr int kPollMilliseconds = 100;
// However much the engine prints, progress is reported at most this often.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr auto kTerminateGrace = std::chrono::seconds(2);

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Empty entries of PATH would mean the current directory; they are skipped so that nothing
// is run from wherever the program happened to be started.
std::optional<std::filesystem::path> findOnSearchPath(const std::string& searchPath,
                                                      std::string_view program) {
    std::size_t start = 0;
    // The <= lets the loop visit an empty entry after a trailing colon, which is then skipped, and
    // start passes the end once the last entry is done. For example, "/usr/bin::/opt/bin" tries
    // /usr/bin/mf2005 and /opt/bin/mf2005 only.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        const std::string directory = searchPath.substr(start, end - start);
        if (!directory.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(directory) / program;
            if (isExecutableFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Splits what the engine prints into lines and keeps the last few.
class OutputLines {
public:
    explicit OutputLines(RunObserver& observer) : observer_(observer) {}

    void add(std::string_view chunk) {
        for (char c : chunk) {
            if (c == '\n') {
                finishLine();
            } else if (c != '\r') {
                pending_ += c;
            }
        }
    }

    // Emits a last line that the engine did not end with a newline. An empty pending line is not
    // emitted here.
    void finish() {
        if (!pending_.empty()) {
            finishLine();
        }
    }

    std::vector<std::string> lastLines() const { return {last_.begin(), last_.end()}; }
    bool sawNormalTermination() const { return normalTermination_; }
    bool sawConvergenceFailure() const { return failedToConverge_; }

private:
    void finishLine() {
        if (pending_.find("Normal termination") != std::string::npos) {
            normalTermination_ = true;
        }
        if (pending_.find("FAILED TO MEET SOLVER CONVERGENCE CRITERIA") != std::string::npos) {
            failedToConverge_ = true;
        }
        observer_.outputLine(pending_);
        // The move leaves pending_ in an unspecified state, hence the clear below. Only the newest
        // kLastLineCount lines stay, so the 13th line pushes out the 1st.
        last_.push_back(std::move(pending_));
        if (last_.size() > kLastLineCount) {
            last_.pop_front();
        }
        pending_.clear();
    }

    RunObserver& observer_;
    std::string pending_;
    std::deque<std::string> last_;
    bool normalTermination_ = false;
    bool failedToConverge_ = false;
};

// Owns both ends of a pipe and closes whichever are still open when it goes out of scope, so every
// early return in runEngine closes them.
struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (readEnd >= 0) {
            ::close(readEnd);
            readEnd = -1;
        }
    }
    void closeWrite() {
        if (writeEnd >= 0) {
            ::close(writeEnd);
            writeEnd = -1;
        }
    }
};

// Starts the engine; on failure returns the reason.
std::optional<std::string> spawnEngine(const std::filesystem::path& engine,
                                       const std::filesystem::path& workingDirectory,
                                       const std::string& nameFile, int outputFd, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The engine gets no input. Its standard output and error both go to the write end of the
    // pipe, so their messages arrive interleaved in one stream.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    // addchdir_np is a non-standard extension that starts the child in the working directory
    // without changing the parent's.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

    std::string program = engine.string();
    std::string argument = nameFile;
    // argv needs non-const char pointers, hence the local copies. The name file is the only
    // argument.
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Unlike posix_spawnp, posix_spawn takes the path as given and does not search PATH. A failure
    // comes back as the returned error number, not through errno.
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

// Sends SIGTERM and polls every 20 ms for up to kTerminateGrace, then sends SIGKILL. waitpid
// returns the pid once the child is reaped and -1 on error, and either ends the wait. After
// SIGKILL the child is left for waitForExit to reap.
void stopProcess(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kTerminateGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != 0) {
            return;
        }
        ::usleep(20000);
    }
    ::kill(pid, SIGKILL);
}

void waitForExit(pid_t pid, RunResult& result) {
    int status = 0;
    pid_t waited = 0;
    do {
        // The wait is retried when a signal interrupts it.
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        return; // already reaped by stopProcess
    }
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

// Reads the engine's output until it closes the pipe; false when the observer cancelled.
bool readOutput(int fd, pid_t pid, OutputLines& lines, RunObserver& observer,
                std::chrono::steady_clock::time_point started, double& elapsed) {
    char buffer[4096];
    // Starting one interval in the past makes the first pass ask the observer at once.
    auto lastReport = started - kProgressInterval;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        elapsed = std::chrono::duration<double>(now - started).count();
        // The observer is asked at most once per kProgressInterval. poll's timeout keeps the loop
        // turning even when the engine prints nothing.
        if (now - lastReport >= kProgressInterval) {
            lastReport = now;
            if (!observer.keepRunning(elapsed)) {
                stopProcess(pid);
                return false;
            }
        }
        pollfd descriptor{fd, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, kPollMilliseconds);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A poll error other than an interruption is treated like the end of output.
            return true;
        }
        if (ready == 0) {
            continue;
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 means end of file: every writer has closed the pipe.
        if (count <= 0) {
            return true;
        }
        lines.add(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
}

RunOutcome classify(const RunResult& result, const OutputLines& lines) {
    // A convergence failure line wins over everything else, even exit status 0 and a normal
    // termination line. Otherwise a run is normal only with exit status 0, no signal and a "Normal
    // termination" line, so exit 0 without that line counts as NoNormalTermination.
    if (lines.sawConvergenceFailure()) {
        return RunOutcome::FailedToConverge;
    }
    if (result.signal != 0 || result.exitStatus != 0 || !lines.sawNormalTermination()) {
        return RunOutcome::NoNormalTermination;
    }
    return RunOutcome::NormalTermination;
}

std::string engineName(const RunResult& result) {
    // An empty engine path is named MODFLOW.
    return result.engine.empty() ? std::string("MODFLOW") : result.engine.filename().string();
}

std::string headFileState(const std::filesystem::path& headFile) {
    std::error_code ec;
    if (std::filesystem::is_directory(headFile, ec)) {
        return "is a directory";
    }
    return std::filesystem::exists(headFile, ec) ? "is empty" : "is missing";
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

std::optional<std::filesystem::path> findEngine(const EngineSearch& search) {
    // The search order is mf2005 on the search path, then veldra-flow in the program directory,
    // then veldra-flow on the search path.
    if (auto modflow = findOnSearchPath(search.searchPath, "mf2005")) {
        return modflow;
    }
    if (!search.programDirectory.empty()) {
        const std::filesystem::path beside = search.programDirectory / "veldra-flow";
        if (isExecutableFile(beside)) {
            return beside;
        }
    }
    return findOnSearchPath(search.searchPath, "veldra-flow");
}

std::optional<std::string> checkModelFiles(const ModelState& state) {
    if (const auto noProject = missingProjectProblem(state)) {
        return noProject;
    }
    std::string missing;
    // All six package files are checked, and each missing path goes on its own line rather than
    // stopping at the first.
    for (std::string_view extension : {"dis", "lpf", "ba6", "rch", "wel", "oc"}) {
        const std::filesystem::path path = packageFilePath(state, extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            missing += "\n" + path.string();
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    return "MODFLOW cannot run yet: these model files are missing (write them with the "
           "\"Save to MODFLOW\" buttons of their pages):" +
           missing;
}

RunResult runEngine(const std::filesystem::path& engine,
                    const std::filesystem::path& workingDirectory, const std::string& nameFile,
                    RunObserver& observer) {
    RunResult result;
    result.engine = engine;
    Pipe pipe;
    int ends[2];
    // O_CLOEXEC keeps both ends out of the exec'd engine. The dup2 copies onto standard output and
    // error do not carry the flag, so the engine still writes to the pipe through them.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        result.outcome = RunOutcome::CouldNotStart;
        result.startError = std::strerror(errno);
        return result;
    }
    pipe.readEnd = ends[0];
    pipe.writeEnd = ends[1];

    // Timing starts before the spawn, so the elapsed time includes start-up.
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (auto error = spawnEngine(engine, workingDirectory, nameFile, pipe.writeEnd, pid)) {
        result.outcome = RunOutcome::CouldNotStart;
        result.startError = *error;
        return result;
    }
    // If the parent kept its write end, read would never return 0, and readOutput would end only
    // on cancellation.
    pipe.closeWrite(); // the pipe ends when the engine (and anything it started) closes it

    OutputLines lines(observer);
    const bool completed =
        readOutput(pipe.readEnd, pid, lines, observer, started, result.elapsedSeconds);
    // Even after a cancellation the child is waited for, so it is reaped here if stopProcess did
    // not reap it.
    lines.finish();
    waitForExit(pid, result);
    // The time is recomputed after the wait, so it covers the engine's exit too.
    result.elapsedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.lastLines = lines.lastLines();
    // A cancelled run is reported as Cancelled, whatever the engine printed or returned.
    result.outcome = completed ? classify(result, lines) : RunOutcome::Cancelled;
    return result;
}

RunResult runModel(const ModelState& state, const EngineSearch& search, RunObserver& observer) {
    const std::optional<std::filesystem::path> engine = findEngine(search);
    if (!engine) {
        RunResult result;
        result.outcome = RunOutcome::EngineNotFound;
        return result;
    }
    // The engine runs in preDirectory with the name file as its only argument, e.g. "demo.nam" for
    // the project demo.
    RunResult result = runEngine(*engine, state.preDirectory, state.projectName + ".nam", observer);
    requireHeads(result, headFilePath(state));
    return result;
}

void requireHeads(RunResult& result, const std::filesystem::path& headFile) {
    // Only a run that ok() already accepts is checked further.
    if (!result.ok()) {
        return;
    }
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(headFile, ec);
    // file_size is asked only of a regular file. A missing file, an error from either query or a
    // size of zero all give NoHeads.
    const auto size = regular ? std::filesystem::file_size(headFile, ec) : 0;
    if (!regular || ec || size == 0) {
        result.outcome = RunOutcome::NoHeads;
        result.headFile = headFile;
    }
}

std::string describeRunFailure(const RunResult& result) {
    const std::string name = engineName(result);
    std::string text;
    switch (result.outcome) {
    case RunOutcome::NormalTermination:
        return {};
    case RunOutcome::EngineNotFound:
        return "No flow engine found: neither mf2005 on the search path nor veldra-flow beside "
               "VELDRA or on the search path. Install MODFLOW-2005 as mf2005, or put veldra-flow "
               "beside VELDRA.";
    case RunOutcome::CouldNotStart:
        return "Could not start " + result.engine.string() + ": " + result.startError;
    case RunOutcome::Cancelled:
        return "The run of " + name + " was stopped; its results are incomplete.";
    case RunOutcome::FailedToConverge:
        text = name + " failed to meet the solver convergence criteria: the heads are not "
                      "reliable. Raise the number of iterations or relax the criteria.";
        break;
    case RunOutcome::NoHeads:
        text = name + " reported a normal termination, but its head file \"" +
               result.headFile.string() + "\" " + headFileState(result.headFile) +
               ": no heads were saved (is the disk full?).";
        break;
    case RunOutcome::NoNormalTermination:
        text = name + " ended without a normal termination";
        if (result.signal != 0) {
            text += " (stopped by signal " + std::to_string(result.signal) + ")";
        } else if (result.exitStatus >= 0) {
            text += " (exit status " + std::to_string(result.exitStatus) + ")";
        }
        text += ".";
        break;
    }
    // Only the three cases that break out of the switch reach this point, and each gets the kept
    // lines or a note that there were none.
    if (result.lastLines.empty()) {
        text += "\nIt printed nothing.";
    } else {
        text += "\nIts last lines:\n" + joinLines(result.lastLines);
    }
    return text;
}

std::filesystem::path headFilePath(const ModelState& state) {
    return std::filesystem::path(state.preDirectory) / "fort.45";
}

std::optional<std::string> discardEarlierHeads(const ModelState& state) {
    std::error_code ec;
    // remove with an error code reports no error when the file is already absent, so this succeeds
    // when no earlier run left heads.
    std::filesystem::remove(headFilePath(state), ec);
    if (ec) {
        return "Cannot remove the heads of an earlier run \"" + headFilePath(state).string() +
               "\": " + ec.message();
    }
    return std::nullopt;
}

} // namespace veldra
