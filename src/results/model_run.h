#pragma once

#include "model/model_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veldra {

// Where the flow engine is looked for: `mf2005` on the search path, otherwise VELDRA's own
// `veldra-flow` beside the running program, otherwise `veldra-flow` on the search path.
struct EngineSearch {
    std::filesystem::path programDirectory; // directory of the running veldra executable
    std::string searchPath;                 // a PATH value: directories separated by ':'
};

// The engine to run, or nothing when none is found.
std::optional<std::filesystem::path> findEngine(const EngineSearch& search);

// What a model run reports while it runs. The GUI shows it in a progress dialog.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // A line the engine printed (standard output or standard error), without its line end.
    virtual void outputLine(const std::string& line) = 0;
    // Called about ten times a second while the engine runs; false asks to stop it.
    virtual bool keepRunning(double elapsedSeconds) = 0;
};

enum class RunOutcome {
    NormalTermination,
    EngineNotFound,
    CouldNotStart,
    NoNormalTermination,
    FailedToConverge,
    Cancelled,
    NoHeads, // a normal termination that left the head file missing or empty
};

struct RunResult {
    RunOutcome outcome = RunOutcome::EngineNotFound;
    std::filesystem::path engine;
    std::string startError;             // why the engine could not start
    int exitStatus = -1;                // exit status, -1 when it ended by a signal or never ran
    int signal = 0;                     // the signal that ended it, 0 when none
    std::vector<std::string> lastLines; // the last lines it printed, oldest first
    double elapsedSeconds = 0.0;
    std::filesystem::path headFile; // the head file found missing or empty (NoHeads)

    bool ok() const { return outcome == RunOutcome::NormalTermination; }
};

// The files MODFLOW reads besides the PCG and name files (BA6, DIS, LPF, RCH, WEL, OC) that
// are missing in preDirectory, or a message when no project was created yet. Empty when the
// model can run.
std::optional<std::string> checkModelFiles(const ModelState& state);

// The head file the engine saves in preDirectory (unit 45 without a name-file line).
std::filesystem::path headFilePath(const ModelState& state);

// Removes the head file of an earlier run, so that a run that fails before saving heads
// cannot leave old heads for the transfer. Returns a message when it cannot be removed.
std::optional<std::string> discardEarlierHeads(const ModelState& state);

// Runs `engine` without a shell, in `workingDirectory`, with the single argument
// `nameFile`, and waits for it. Standard output and standard error are read through one
// pipe and passed to `observer` line by line; when the observer asks to stop, the engine
// is ended. The result is classified from what the engine printed.
RunResult runEngine(const std::filesystem::path& engine,
                    const std::filesystem::path& workingDirectory, const std::string& nameFile,
                    RunObserver& observer);

// A run is a success only when it also left heads: a normal termination whose head file is
// missing or empty (a full disk makes MODFLOW-2005 print "Normal termination" beside an empty
// fort.45) becomes NoHeads.
void requireHeads(RunResult& result, const std::filesystem::path& headFile);

// Finds the engine, runs it on the project's name file in preDirectory and requires its heads.
RunResult runModel(const ModelState& state, const EngineSearch& search, RunObserver& observer);

// A message for the user about a run that did not end normally, with the engine's last lines;
// empty after a normal termination.
std::string describeRunFailure(const RunResult& result);

} // namespace veldra
