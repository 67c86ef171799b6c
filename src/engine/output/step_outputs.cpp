/*
 * Routes the end-of-step results of a flow simulation into up to three optional writers: heads,
 * drawdowns and the cell-by-cell budget. The constructor creates only the writers the savings ask
 * for. `save` then writes what each OC block requests, and `finish` closes the writers in the same
 * order. Both stop at the first failure and return it as a message naming the file, so writers
 * after a failing one are neither written nor finished.
 */
#include "engine/output/step_outputs.h"

namespace veldra::engine {

StepOutputs::StepOutputs(const Model& model, OutputSavings savings) {
    if (savings.heads) {
        heads_.emplace(*savings.heads, model.dis);
    }
    if (savings.drawdowns) {
        drawdowns_.emplace(*savings.drawdowns, model.dis);
        // The starting heads are copied here because every later step's drawdowns are measured
        // against them, even after the model's heads have moved on.
        drawdownReference_.assign(model.bas.strt.begin(), model.bas.strt.end());
    }
    if (savings.budget) {
        budget_.emplace(std::move(savings.budgetPath), savings.compactBudget, model.dis);
    }
}

std::vector<double> StepOutputs::drawdowns(const FlowSimulation& simulation) const {
    const std::vector<double>& heads = simulation.heads();
    const std::vector<std::int8_t>& ibound = simulation.ibound();
    std::vector<double> result(heads.size());
    for (std::size_t c = 0; c < heads.size(); ++c) {
        // Active cells get the reference minus the current head, for example 100 - 97.5 = 2.5.
        // Cells with ibound 0 pass their head through unchanged, so their HNOFLO or HDRY marker
        // survives into the file.
        result[c] = ibound[c] != 0 ? drawdownReference_[c] - heads[c] : heads[c];
    }
    return result;
}

std::optional<std::string> StepOutputs::save(const OcBlock& block, const StepResult& step,
                                             const FlowSimulation& simulation) {
    const HeadTime time{step.step, step.period, step.periodTime, step.totalTime};
    if (block.saveHead && heads_) {
        if (auto problem = heads_->save(simulation.heads(), block.headLayers, time)) {
            return "cannot write the head file: " + *problem;
        }
    }
    if (block.saveDrawdown && drawdowns_) {
        if (auto problem = drawdowns_->save(drawdowns(simulation), block.drawdownLayers, time)) {
            return "cannot write the drawdown file: " + *problem;
        }
    }
    if (block.saveBudget && budget_) {
        // The step header goes in first. The simulation then hands each package's terms to the
        // writer, and because those sink calls return nothing, the writer's error is checked only
        // afterwards.
        budget_->startStep(
            {step.step, step.period, step.stepLength, step.periodTime, step.totalTime});
        simulation.saveCellFlows(*budget_);
        if (auto problem = budget_->error()) {
            return "cannot write the budget file: " + *problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> StepOutputs::finish() {
    if (heads_) {
        if (auto problem = heads_->finish()) {
            return "cannot write the head file: " + *problem;
        }
    }
    if (drawdowns_) {
        if (auto problem = drawdowns_->finish()) {
            return "cannot write the drawdown file: " + *problem;
        }
    }
    if (budget_) {
        if (auto problem = budget_->finish()) {
            return "cannot write the budget file: " + *problem;
        }
    }
    return std::nullopt;
}

} // namespace veldra::engine
