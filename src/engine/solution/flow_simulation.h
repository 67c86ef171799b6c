#pragma once

#include "engine/input/model.h"
#include "engine/linear/linear_solver.h"
#include "engine/packages/budget.h"
#include "engine/packages/flow_package.h"
#include "engine/packages/flow_state.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veldra::engine {

struct StepResult {
    int period = 0, step = 0; // one-based
    double stepLength = 0.0, periodTime = 0.0, totalTime = 0.0;
    int iterations = 0;
    int linearIterations = 0;
    int innerLimitReached = 0; // outer iterations whose linear solve stopped at its limit
    int innerLimit = 0;        // that limit
    bool converged = false;
    std::string failure; // why the step failed (linear solver fault, non-finite values); the run
                         // cannot go on
    double maxHeadChange = 0.0; // of the last outer iteration, signed
    double maxResidual = 0.0;   // of the last outer iteration, signed
    std::vector<DryCell> dried;
    VolumetricBudget budget; // rates of this step, volumes so far, one row per term
};

// Solves the block-centred finite-difference flow equations of a model time step by time step:
// outer iterations recompute the head-dependent terms (saturated thickness, conductances,
// storage, vertical flow correction) from the current heads and solve for the head change.
class FlowSimulation {
public:
    // `packages` are the registered packages read from the name file (engine/packages'
    // readPackages), formulated and booked in their order after storage and constant heads. The
    // arrays of `model` that packages copy into their own form (IBOUND, starting heads, vertical
    // K, storage coefficients) are released once the packages hold them.
    FlowSimulation(Model& model, std::vector<std::unique_ptr<FlowPackage>> packages,
                   LinearSolver& solver);
    ~FlowSimulation();

    using StepStart = std::function<void(int period, int step)>;
    // Returns whether the run goes on.
    using StepEnd = std::function<bool(const StepResult&)>;
    // Runs every time step; stops after a step that failed (StepResult::failure) or when
    // `onEnd` says so.
    void run(const StepStart& onStart, const StepEnd& onEnd);

    // Current heads per cell: HNOFLO in inactive cells, HDRY in cells that went dry.
    const std::vector<double>& heads() const;
    // Current IBOUND per cell: 1 variable head, -1 constant head, 0 inactive or dry.
    const std::vector<std::int8_t>& ibound() const;

    // Hands the flows of the step just solved to the budget file, term by term in MODFLOW's
    // order: storage, constant heads, the flows across cell faces, then the registered packages.
    void saveCellFlows(CellFlowSink& sink) const;

private:
    class State;
    std::unique_ptr<State> state_;
};

} // namespace veldra::engine
