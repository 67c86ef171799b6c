#pragma once

#include "engine/input/model.h"
#include "engine/output/budget_file.h"
#include "engine/output/head_file.h"
#include "engine/solution/flow_simulation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldra::engine {

// What OC saves over a run.
struct OutputSavings {
    std::optional<HeadSaving> heads, drawdowns;
    bool budget = false;
    bool compactBudget = false;
    std::function<std::filesystem::path(int unit)> budgetPath; // the file of a budget unit
};

// The files OC fills as time steps end: heads, drawdowns (the starting heads minus the current
// ones; inactive and dry cells keep their HNOFLO or HDRY), and the cell-by-cell budget. Each
// file replaces its target only when `finish` succeeds.
class StepOutputs {
public:
    // `model` must still hold the starting heads when drawdowns are saved (they are copied).
    StepOutputs(const Model& model, OutputSavings savings);

    // Saves what `block` asks for at the end of `step`; the first write failure, if any.
    std::optional<std::string> save(const OcBlock& block, const StepResult& step,
                                    const FlowSimulation& simulation);
    std::optional<std::string> finish();

private:
    std::vector<double> drawdowns(const FlowSimulation& simulation) const;

    std::optional<HeadFile> heads_, drawdowns_;
    std::optional<BudgetFile> budget_;
    std::vector<float> drawdownReference_; // STRT, single precision as MODFLOW keeps it
};

} // namespace veldra::engine
