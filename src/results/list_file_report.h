#pragma once

#include "model/model_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// One line of a volumetric budget: the cumulative volume and the rate of the last time step.
struct BudgetAmount {
    std::string name; // "STORAGE", "CONSTANT HEAD", "TOTAL IN", ...
    double cumulative = 0.0;
    double rate = 0.0;
};

// A volumetric budget block of the list file, as MODFLOW-2005 and veldra-flow print it.
struct BudgetBlock {
    int period = 0;
    int step = 0;
    std::vector<BudgetAmount> in;  // the components flowing in
    std::vector<BudgetAmount> out; // the components flowing out
    BudgetAmount totalIn;
    BudgetAmount totalOut;
    BudgetAmount inMinusOut;
    double percentDiscrepancyCumulative = 0.0;
    double percentDiscrepancyRate = 0.0;
};

// What the list file says about the solution of one time step. MODFLOW-2005 prints the
// iteration counts only when the PCG file asks for a printout, so they may be missing.
struct StepSummary {
    int period = 0;
    int step = 0;
    std::optional<int> outerIterations;
    std::optional<double> largestHeadChange;
    bool converged = true;
};

struct ListFileReport {
    std::vector<StepSummary> steps;   // in the order the list file names them
    std::vector<BudgetBlock> budgets; // every budget block, in order
};

// Reads the solver summaries and the budget blocks of a list file written by MODFLOW-2005 or
// by veldra-flow. Lines it does not know are skipped.
ListFileReport readListFileReport(std::string_view text);

// The stress period and time step of a progress line both engines print on standard output
// (" Solving:  Stress period:     1    Time step:     1    ..."); nothing for other lines.
struct StepPosition {
    int period = 0;
    int step = 0;
};
std::optional<StepPosition> solvingLinePosition(std::string_view line);

// Adds a step the engine reported on standard output to `report`, unless the list file
// already named it; keeps the steps in time order.
void addReportedStep(ListFileReport& report, StepPosition position);

// The list file the name file names: postDirectory/<projectName>.lst.
std::filesystem::path listFilePathOf(const ModelState& state);

} // namespace veldra
