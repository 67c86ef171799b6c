/*
 * Runs one simulation from the command line to an exit status. Run::execute reads the name file,
 * model and packages. simulate then builds the linear solver, the output writer and the flow
 * simulation, and hands each finished time step to the list file and to output control. Input
 * errors and run failures become a message on err, lines in the list file and exit status 1; a
 * wrong command line gives 2. The list text builds up in memory and is written once at the end by
 * rank 0 only. Under MPI, the other ranks get streams that discard their output.
 */
#include "engine/engine_run.h"

#include "engine/input/input_error.h"
#include "engine/input/model.h"
#include "engine/input/name_file.h"
#include "engine/linear/mpi_session.h"
#include "engine/output/list_file.h"
#include "engine/output/step_outputs.h"
#include "engine/packages/package_registry.h"
#include "engine/solution/flow_simulation.h"
#include "input/text_excerpt.h"
#include "model/file_output.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <ostream>

namespace veldra::engine {

namespace {

// %5d pads the period and step to five characters so that successive progress lines line up.
std::string progressLine(int period, int step) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  " Solving:  Stress period: %5d    Time step: %5d    Groundwater-Flow Eqn.",
                  period, step);
    return buffer;
}

// Writes the progress line of a time step and flushes it at once, so that a caller reading a
// pipe shows each step as it starts rather than all of them at the end.
void reportProgress(std::ostream& out, int period, int step) {
    out << progressLine(period, step) << '\n' << std::flush;
}

// The file OC's `unit` writes to: its name-file line, else fort.N in the working directory.
std::filesystem::path unitPath(const Model& model, int unit) {
    // A unit with no name-file line falls back to fort.N; unit 51 writes fort.51.
    const auto file = model.nameFile.fileForUnit(unit);
    return model.workingDirectory / (file ? *file : "fort." + std::to_string(unit));
}

// How OC saves heads or drawdowns (`what`: "HEAD", "DRAWDOWN"), when some block saves them:
// with a format as text, without one as MODFLOW's binary records, which need a DATA(BINARY)
// unit (or one the name file does not list).
std::optional<HeadSaving> arraySaving(const Model& model, const OcArraySaving& oc, bool saved,
                                      const std::string& what) {
    // When no block asks to save, nothing is saved, even if a unit is given.
    if (!saved) {
        return std::nullopt;
    }
    const std::string ocFile = model.nameFile.find("OC")->fileName;
    // A unit of zero or less counts as no unit.
    if (oc.unit <= 0) {
        throw InputError(ocFile, 0,
                         "SAVE " + what + " is asked for but no " + what + " SAVE UNIT is given");
    }
    HeadSaving saving;
    saving.path = unitPath(model, oc.unit);
    saving.text = what;
    if (oc.format.empty()) {
        // For binary saving, every name-file line on this unit must be DATA(BINARY). A unit with
        // no line is allowed and writes to fort.N.
        for (const NameFileEntry& entry : model.nameFile.entries) {
            if (entry.unit == oc.unit && entry.type != "DATA(BINARY)") {
                throw InputError(model.nameFile.displayName, entry.line,
                                 what + " is saved without a format on unit " +
                                     std::to_string(oc.unit) + ", which is listed as " +
                                     entry.type + "; list it as DATA(BINARY) or give " + what +
                                     " SAVE FORMAT");
            }
        }
        saving.binary = true;
        return saving;
    }
    // With a format, the array is saved as text. A format that cannot be parsed is an input error
    // that quotes a shortened excerpt.
    const auto format = parseRealFormat(oc.format);
    if (!format) {
        throw InputError(ocFile, 0,
                         "unsupported " + what + " SAVE FORMAT '" + excerpt(oc.format) + "'");
    }
    saving.format = *format;
    saving.formatText = oc.format;
    saving.label = oc.label;
    return saving;
}

OutputSavings savings(const Model& model) {
    OutputSavings result;
    if (!model.oc) {
        return result;
    }
    const OcInput& oc = model.oc.value();
    // Takes a pointer to a block's flag and is true when any block sets that flag.
    const auto any = [&](bool OcBlock::*flag) {
        return std::any_of(oc.blocks.begin(), oc.blocks.end(),
                           [&](const OcBlock& block) { return block.*flag; });
    };
    result.heads = arraySaving(model, oc.head, any(&OcBlock::saveHead), "HEAD");
    result.drawdowns = arraySaving(model, oc.drawdown, any(&OcBlock::saveDrawdown), "DRAWDOWN");
    result.budget = any(&OcBlock::saveBudget);
    result.compactBudget = oc.compactBudget;
    // The lambda holds the model by reference, so it must not be called after the model is gone.
    result.budgetPath = [&model](int unit) { return unitPath(model, unit); };
    return result;
}

// Applies output-control blocks in order: a block applies at the end of its time step; one
// naming a step already passed applies to the current step.
class OutputControl {
public:
    explicit OutputControl(const Model& model) : model_(model) {}

    // Hands out blocks in file order, at most one per call, and next_ only moves forward. With
    // blocks at (1,3) and (1,4) that are first checked at step (1,5), the (1,3) block applies at
    // (1,5) and the (1,4) block at (1,6).
    const OcBlock* blockFor(int period, int step) {
        if (!model_.oc || next_ >= model_.oc->blocks.size()) {
            return nullptr;
        }
        const OcBlock& block = model_.oc->blocks[next_];
        if (block.period < period || (block.period == period && block.step <= step)) {
            ++next_;
            return &block;
        }
        return nullptr;
    }

private:
    const Model& model_;
    std::size_t next_ = 0;
};

class Run {
public:
    // Only the process of rank 0 writes the list and head files.
    Run(std::ostream& out, std::ostream& err, MpiPlace place)
        : out_(out), err_(err), place_(place) {}

    int execute(const std::vector<std::string>& arguments, const EngineOptions& options) {
        // Exactly one non-empty argument is accepted; anything else prints the usage and exits
        // with 2.
        if (arguments.size() != 1 || arguments[0].empty()) {
            err_ << "usage: veldra-flow NAME_FILE\n";
            return 2;
        }
        const std::filesystem::path directory = options.workingDirectory.empty()
                                                    ? std::filesystem::current_path()
                                                    : options.workingDirectory;
        const std::string display = nameFileName(directory, arguments[0]);
        out_ << "\n                                  VELDRA-FLOW\n"
             << "      FINITE-DIFFERENCE GROUNDWATER FLOW ENGINE FOR MODFLOW-2005 INPUT\n\n"
             << " Using NAME file: " << display << "\n";

        NameFile nameFile;
        try {
            nameFile = readNameFile(directory / display, display, supportedFileTypes());
        } catch (const InputError& problem) {
            return inputError(problem.what());
        }
        // The list path is known before the model loads, so later input errors also reach the list
        // file. Without a LIST line, listPath_ stays empty and inputError writes no list file.
        if (const NameFileEntry* list = nameFile.find("LIST")) {
            listPath_ = directory / list->fileName;
        } else {
            return inputError(display + ": the name file has no LIST line");
        }
        list_.appendHeader(display);

        try {
            // The reader lives for the whole input phase, so an EXTERNAL unit stays open and
            // positioned across packages.
            ArrayReader arrays(directory, nameFile.dataFiles());
            Model model = loadModel(nameFile, directory, arrays);
            std::vector<std::string> warnings;
            auto packages = readPackages(model, arrays, warnings);
            for (const std::string& warning : warnings) {
                list_.appendLine(" WARNING: " + warning);
            }
            list_.appendSettings(model);
            return simulate(model, std::move(packages), savings(model), options);
        } catch (const InputError& problem) {
            return inputError(problem.what());
        } catch (const SimulationError& problem) {
            return failure(problem.what());
        } catch (const std::bad_alloc&) {
            return failure("not enough memory for this model");
        } catch (const std::exception& problem) {
            return failure(problem.what());
        }
    }

private:
    int simulate(Model& model, std::vector<std::unique_ptr<FlowPackage>> packages,
                 OutputSavings saving, const EngineOptions& options) {
        const auto solver = makeLinearSolver(options.solver, place_.size);
        // The note tells the user that with more than one MPI process these two solvers are
        // replaced by hypre.
        if (place_.size > 1 && (options.solver == SolverKind::EigenIcCg ||
                                options.solver == SolverKind::MultigridCg)) {
            const std::string note =
                std::string(" NOTE: the ") +
                (options.solver == SolverKind::EigenIcCg ? "incomplete Cholesky"
                                                         : "aggregation multigrid") +
                " solver runs in one process only; " + std::to_string(place_.size) +
                " MPI processes solve with hypre instead";
            out_ << note << '\n';
            list_.appendLine(note);
        }
        list_.appendLine(std::string(" LINEAR SOLVER: ") + solver->name());
        list_.appendLine("");
        // Made before the simulation, which releases the starting heads drawdowns need.
        std::optional<StepOutputs> outputs;
        // Only rank 0 creates StepOutputs. On other ranks, outputs stays empty and nothing is
        // saved.
        if (place_.rank == 0) {
            outputs.emplace(model, std::move(saving));
        }
        FlowSimulation simulation(model, std::move(packages), *solver);
        OutputControl control(model);
        int failedSteps = 0;
        std::string runFailure;
        // The first callback reports progress as each step starts. The second returns false once
        // runFailure is set and true otherwise.
        simulation.run([&](int period, int step) { reportProgress(out_, period, step); },
                       [&](const StepResult& step) {
                           list_.appendStep(step);
                           list_.appendBudget(step);
                           if (!step.failure.empty()) {
                               runFailure = "time step " + std::to_string(step.step) +
                                            " of stress period " + std::to_string(step.period) +
                                            ": " + step.failure;
                               return false;
                           }
                           // A step that did not converge does not stop the run. It is counted,
                           // shown in the final status, and makes the exit status 1.
                           if (!step.converged) {
                               ++failedSteps;
                           }
                           const OcBlock* block = control.blockFor(step.period, step.step);
                           if (block && outputs) {
                               if (auto problem = outputs->save(*block, step, simulation)) {
                                   runFailure = *problem;
                                   return false;
                               }
                           }
                           return true;
                       });
        if (!runFailure.empty()) {
            return failure(runFailure);
        }
        // Saved files are finished only after a run without a failure; a problem here still fails
        // the run.
        if (outputs) {
            if (auto problem = outputs->finish()) {
                return failure(*problem);
            }
        }
        std::string status = " Normal termination of simulation";
        if (failedSteps > 0) {
            status = " FAILED TO MEET SOLVER CONVERGENCE CRITERIA " + std::to_string(failedSteps) +
                     " TIME(S)";
        }
        list_.appendLine(status);
        // If the list file cannot be written, the exit status is 1 and the status line is not
        // printed to out.
        if (!writeList()) {
            return 1;
        }
        out_ << status << '\n';
        return failedSteps > 0 ? 1 : 0;
    }

    // Before the LIST line is known, the message goes only to the streams.
    int inputError(const std::string& message) {
        err_ << " ERROR: " << message << '\n';
        out_ << " Stopped: input error\n";
        if (!listPath_.empty()) {
            list_.appendLine(" ERROR: " + message);
            list_.appendLine(" STOPPED: INPUT ERROR");
            writeList();
        }
        return 1;
    }

    // Every caller runs after listPath_ is set, so the list file is written unconditionally here.
    int failure(const std::string& message) {
        err_ << " ERROR: " << message << '\n';
        out_ << " Stopped: simulation failed\n";
        list_.appendLine(" ERROR: " + message);
        list_.appendLine(" STOPPED: SIMULATION FAILED");
        writeList();
        return 1;
    }

    // Ranks other than 0 report success without writing.
    bool writeList() {
        if (place_.rank != 0) {
            return true;
        }
        if (const auto problem = writeTextFile(listPath_, list_.text())) {
            err_ << " ERROR: cannot write the list file: " << *problem << '\n';
            return false;
        }
        return true;
    }

    std::ostream& out_;
    std::ostream& err_;
    MpiPlace place_;
    std::filesystem::path listPath_;
    ListFile list_;
};

} // namespace

int runEngine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              const EngineOptions& options) {
    MpiPlace place;
    if (launchedByMpi()) {
        try {
            place = startMpi();
        } catch (const SolverFailure& problem) {
            err << " ERROR: " << problem.what() << '\n';
            return 1;
        }
    }
    // Rank 0 reads the input files and hands them to the others; every process runs the same
    // outer iterations; the processes other than rank 0 say nothing (their streams discard what
    // they are given) and write no files.
    std::ostream silent(nullptr);
    // Run keeps references to these streams, so silent must outlive run; both are locals of this
    // function.
    Run run(place.rank == 0 ? out : silent, place.rank == 0 ? err : silent, place);
    return run.execute(arguments, options);
}

} // namespace veldra::engine
