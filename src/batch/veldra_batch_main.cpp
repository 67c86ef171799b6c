// veldra-batch: writes the MODFLOW files of a project, runs the model and transfers the heads,
// exactly as the pages of the window do, without a display. One line per step on standard
// output, the engine's progress as it prints it, and on any problem the window's message on
// standard error and a non-zero exit status.

#include "results/model_run.h"
#include "results/transfer2gis.h"
#include "results/transfer_setup.h"
#include "writers/page_writes.h"
#include "writers/project_opening.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int kProblem = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: veldra-batch PROJECT.veldra [--write] [--run] [--transfer]\n"
    "  --write     write all MODFLOW files from the project's pages\n"
    "  --run       write the solver and name files and run the model\n"
    "  --transfer  turn the saved heads into ESRI ASCII grids in the exchange directory\n"
    "Without an option all three steps run, in this order.\n";

struct Steps {
    std::string projectFile;
    bool write = false;
    bool run = false;
    bool transfer = false;
};

// The steps asked for; nothing on a malformed command line.
std::optional<Steps> parseArguments(int argc, char** argv) {
    Steps steps;
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--write") {
            steps.write = true;
        } else if (argument == "--run") {
            steps.run = true;
        } else if (argument == "--transfer") {
            steps.transfer = true;
        } else if (argument.starts_with("-") || !steps.projectFile.empty()) {
            return std::nullopt;
        } else {
            steps.projectFile = std::string(argument);
        }
    }
    if (steps.projectFile.empty()) {
        return std::nullopt;
    }
    if (!steps.write && !steps.run && !steps.transfer) {
        steps.write = steps.run = steps.transfer = true;
    }
    return steps;
}

// Prints a page write: warnings and problems on standard error, the confirmation as the step's
// line. False when the write stopped.
bool reportPageWrite(const std::string& step, const veldra::PageWrite& write) {
    for (const std::string& warning : write.warnings) {
        std::cerr << step << ": " << warning << '\n';
    }
    if (!write.ok()) {
        std::cerr << step << ": " << veldra::notWrittenText(write) << '\n';
        return false;
    }
    std::cout << step << ": " << (write.confirmation.empty() ? "written" : write.confirmation)
              << std::endl;
    return true;
}

bool writeModelFiles(const veldra::ProjectData& project, ModelState& state) {
    using PageWriter = veldra::PageWrite (*)(const veldra::ProjectData&, ModelState&);
    const std::pair<const char*, PageWriter> pages[] = {
        {"Discretization (DIS)", veldra::writeDiscretizationPage},
        {"Parameters (LPF)", veldra::writeParametersPage},
        {"Boundary Conditions (BA6)", veldra::writeBoundaryConditionsPage},
        {"Recharge+Wells (RCH, WEL)", veldra::writeRechargeWellsPage},
        {"Output Control (OC)", veldra::writeOutputControlPage},
    };
    for (const auto& [step, writer] : pages) {
        if (!reportPageWrite(step, writer(project, state))) {
            return false;
        }
    }
    return reportPageWrite("Solver and name files (PCG, NAM)",
                           veldra::writeSolverFiles(project, state));
}

// Passes the engine's lines through as it prints them.
class ConsoleProgress : public veldra::RunObserver {
public:
    void outputLine(const std::string& line) override { std::cout << line << std::endl; }
    bool keepRunning(double /*elapsedSeconds*/) override { return true; }
};

veldra::EngineSearch engineSearch() {
    veldra::EngineSearch search;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        search.programDirectory = executable.parent_path();
    }
    if (const char* path = std::getenv("PATH")) {
        search.searchPath = path;
    }
    return search;
}

// As "Save + Run MODFLOW": the input files must be there, the PCG and name files are written,
// the heads of an earlier run removed, then the engine runs in preDirectory.
bool runModel(const veldra::ProjectData& project, const ModelState& state) {
    if (const auto missing = veldra::checkModelFiles(state)) {
        std::cerr << *missing << '\n';
        return false;
    }
    const veldra::PageWrite solverFiles = veldra::writeSolverFiles(project, state);
    if (!solverFiles.ok()) {
        std::cerr << veldra::notWrittenText(solverFiles) << '\n';
        return false;
    }
    if (const auto problem = veldra::discardEarlierHeads(state)) {
        std::cerr << *problem << '\n';
        return false;
    }
    veldra::RunResult result;
    if (const auto engine = veldra::findEngine(engineSearch())) {
        std::cout << "Running " << engine->string() << " on " << state.projectName << ".nam"
                  << std::endl;
        ConsoleProgress progress;
        result =
            veldra::runEngine(*engine, state.preDirectory, state.projectName + ".nam", progress);
        veldra::requireHeads(result, veldra::headFilePath(state));
    }
    if (!result.ok()) {
        std::cerr << veldra::describeRunFailure(result) << '\n';
        return false;
    }
    std::cout << "Run: normal termination" << std::endl;
    return true;
}

// Replaces earlier grids without asking, as a batch run must, and prints each grid done.
class PrintedProgress : public TransferProgress {
public:
    bool replaceExisting(const std::vector<std::string>& /*existingFiles*/) override {
        return true;
    }
    bool gridDone(std::size_t done, std::size_t total, const std::string& file) override {
        std::cout << "Grid " << done << " of " << total << ": " << file << std::endl;
        return true;
    }
};

bool transferHeads(const ModelState& state) {
    if (const auto problem = veldra::transferPrecondition(state)) {
        std::cerr << *problem << '\n';
        return false;
    }
    PrintedProgress progress;
    transferResults transfer(progress);
    veldra::prepareTransfer(transfer, state);
    if (!transfer.getPointsFromFile() || !transfer.analyze_file_content()) {
        std::cerr << transfer.error << '\n';
        return false;
    }
    if (!transfer.writeProblems.empty()) {
        std::cerr << veldra::joinProblems(transfer.writeProblems) << '\n';
        return false;
    }
    std::cout << "Transfer: head grids written to " << state.exchangeDirectory << " ("
              << transfer.gridUnitText() << ")" << std::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Steps> steps = parseArguments(argc, argv);
    if (!steps) {
        std::cerr << kUsageText;
        return kUsage;
    }
    veldra::OpenedProject opened = veldra::openProject(fs::path(steps->projectFile));
    if (!opened.ok()) {
        std::cerr << opened.error << '\n';
        return kProblem;
    }
    std::cout << "Project: " << veldra::projectFilePath(opened.paths).string() << std::endl;
    if (!opened.missingFiles.empty()) {
        std::cerr << veldra::missingFilesMessage(veldra::projectFilePath(opened.paths),
                                                 opened.missingFiles)
                  << '\n';
    }
    ModelState& state = opened.state;
    if (steps->write && !writeModelFiles(opened.project, state)) {
        return kProblem;
    }
    if (steps->run && !runModel(opened.project, state)) {
        return kProblem;
    }
    if (steps->transfer && !transferHeads(state)) {
        return kProblem;
    }
    return EXIT_SUCCESS;
}
