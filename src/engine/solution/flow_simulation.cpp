/*
 * Runs the flow model period by period and step by step. State owns the flow state, the built-in
 * conductance, storage and constant-head packages, the registered packages, and a FlowSolution
 * that performs the outer iterations over them. For each step, run computes the step length and
 * times, reports the start, keeps the old heads for transient steps, starts every package and
 * solves. On success the budget is accumulated into the result. The member order of State matters,
 * because each member is built from members declared before it.
 */
#include "engine/solution/flow_simulation.h"

#include "engine/packages/conductance_package.h"
#include "engine/packages/constant_head_package.h"
#include "engine/packages/flow_state.h"
#include "engine/packages/storage_package.h"
#include "engine/solution/flow_solution.h"

#include <cmath>

namespace veldra::engine {

namespace {

// Step lengths grow by the multiplier, so the period is a geometric series: first = PERLEN (m - 1)
// / (m^NSTP - 1). Example: PERLEN 7, NSTP 3, m 2 gives 7 × 1 / 7 = 1, and then steps of 2 and 4.
double firstStepLength(const StressPeriod& period) {
    if (period.multiplier == 1.0) {
        return period.length / period.steps;
    }
    return period.length * (period.multiplier - 1.0) /
           (std::pow(period.multiplier, period.steps) - 1.0);
}

} // namespace

// The state, one object per package, and the solution that iterates over them.
class FlowSimulation::State {
public:
    // Initialisers run in declaration order, which matches this list. Conductance and storage need
    // state_, constant heads need conductance_, packages_ needs registered_ and the built-in
    // packages, and the solution needs all of them.
    State(Model& model, std::vector<std::unique_ptr<FlowPackage>> registered, LinearSolver& solver)
        : model_(model), state_(model), conductance_(state_), storage_(state_),
          constantHeads_(conductance_), registered_(std::move(registered)),
          packages_(packageList()), solution_(state_, conductance_, packages_, solver, model.pcg) {
        // This runs only after every member has taken from model what it needs.
        releaseCopiedInput(model);
    }

    const std::vector<double>& heads() const { return state_.head; }
    const std::vector<std::int8_t>& ibound() const { return state_.ibound; }

    void saveCellFlows(CellFlowSink& sink) const {
        storage_.saveCellFlows(state_, sink);
        constantHeads_.saveCellFlows(state_, sink);
        conductance_.saveCellFlows(state_, sink);
        for (const auto& package : registered_) {
            package->saveCellFlows(state_, sink);
        }
    }

    void run(const StepStart& onStart, const StepEnd& onEnd) {
        const DisInput& dis = model_.dis;
        for (int p = 0; p < dis.nper; ++p) {
            const StressPeriod& period = dis.periods[static_cast<std::size_t>(p)];
            double stepLength = firstStepLength(period);
            double periodTime = 0.0;
            for (int s = 0; s < period.steps; ++s) {
                if (s > 0) {
                    // The first step uses firstStepLength; each later step is the previous one
                    // times the multiplier.
                    stepLength *= period.multiplier;
                }
                periodTime += stepLength;
                totalTime_ += stepLength;
                onStart(p + 1, s + 1);
                const StepTime time{p, s, stepLength, periodTime, period.length, !period.steady};
                StepResult result = solveStep(time);
                result.periodTime = periodTime;
                result.totalTime = totalTime_;
                // The run stops when the callback says so or when the step failed; the callback
                // still sees the failed step first.
                if (!onEnd(result) || !result.failure.empty()) {
                    return;
                }
            }
        }
    }

private:
    // The state and the packages hold these in their own form now.
    void releaseCopiedInput(Model& model) const {
        std::vector<int>().swap(model.bas.ibound);
        bool startHeadsRead = false;
        // The starting heads are kept when thicknessFromStart holds for any layer.
        for (int k = 0; k < state_.nlay(); ++k) {
            startHeadsRead = startHeadsRead || state_.thicknessFromStart(k);
        }
        if (!startHeadsRead) {
            std::vector<double>().swap(model.bas.strt);
        }
        std::vector<double>().swap(model.lpf.vka);
        std::vector<double>().swap(model.lpf.ss);
        std::vector<double>().swap(model.lpf.sy);
    }

    // Storage and constant heads come first in the budget, as in MODFLOW's.
    std::vector<FlowPackage*> packageList() {
        std::vector<FlowPackage*> packages{&storage_, &constantHeads_};
        for (const auto& package : registered_) {
            packages.push_back(package.get());
        }
        return packages;
    }

    StepResult solveStep(const StepTime& time) {
        StepResult result;
        result.period = time.period + 1;
        result.step = time.step + 1;
        result.stepLength = time.length;
        // Only storage reads the heads of the step's start: steady steps keep no copy.
        if (time.transient) {
            // oldHead holds floats, so this assignment rounds the heads to single precision.
            state_.oldHead.assign(state_.head.begin(), state_.head.end());
        } else {
            std::vector<float>().swap(state_.oldHead);
        }
        // Every package starts before the solve, so each holds this period's list and step length
        // when formulate runs.
        for (FlowPackage* package : packages_) {
            package->startStep(time, state_);
        }
        solution_.solveStep(time.transient, result);
        // A failed step skips the budget and returns with a default budget.
        if (!result.failure.empty()) {
            return result;
        }
        solution_.budget(budget_);
        // The step length turns this step's rates into volumes, which are added to the totals that
        // budget_ carries across steps.
        budget_.accumulate(time.length);
        result.budget = budget_;
        return result;
    }

    const Model& model_;
    FlowState state_;
    ConductancePackage conductance_;
    StoragePackage storage_;
    ConstantHeadPackage constantHeads_;
    std::vector<std::unique_ptr<FlowPackage>> registered_;
    std::vector<FlowPackage*> packages_; // every package but the conductances
    FlowSolution solution_;
    VolumetricBudget budget_;
    // Simulated time since the start of the run, summed step by step.
    double totalTime_ = 0.0;
};

FlowSimulation::FlowSimulation(Model& model, std::vector<std::unique_ptr<FlowPackage>> packages,
                               LinearSolver& solver)
    : state_(std::make_unique<State>(model, std::move(packages), solver)) {}

FlowSimulation::~FlowSimulation() = default;

void FlowSimulation::run(const StepStart& onStart, const StepEnd& onEnd) {
    state_->run(onStart, onEnd);
}

const std::vector<double>& FlowSimulation::heads() const {
    return state_->heads();
}

const std::vector<std::int8_t>& FlowSimulation::ibound() const {
    return state_->ibound();
}

void FlowSimulation::saveCellFlows(CellFlowSink& sink) const {
    state_->saveCellFlows(sink);
}

} // namespace veldra::engine
