#pragma once

#include "engine/linear/linear_solver.h"
#include "engine/packages/conductance_package.h"
#include "engine/packages/flow_package.h"
#include "engine/solution/flow_simulation.h"

#include <vector>

namespace veldra::engine {

// Solves a time step: outer iterations that let the packages formulate their terms from the
// current heads, assemble the system for the head change, solve it, and test convergence (the
// largest head change within HCLOSE and the largest residual within RCLOSE). Every solver result
// is checked; a fault or a value that is not finite fails the step.
class FlowSolution {
public:
    // `packages` are formulated in order after the conductances.
    FlowSolution(FlowState& state, ConductancePackage& conductance,
                 std::vector<FlowPackage*> packages, LinearSolver& solver, const PcgInput& pcg);

    // Fills the iteration fields of `result` (iterations, convergence, dried cells, failure).
    void solveStep(bool transient, StepResult& result);

    // Books this step's rates in `budget` (each package its rows, in package order) from the
    // terms of the last outer iteration and the final heads.
    void budget(VolumetricBudget& budget) const;

    // Each outer iteration's system is solved to the closure MODFLOW's PCG applies to its inner
    // iterations (see the definition).
    static InnerClosure innerClosure(const PcgInput& pcg);

private:
    double handOverSystem();
    double formCell(std::size_t c, std::size_t n);
    double applyChange(double damping);

    FlowState& state_;
    ConductancePackage& conductance_;
    std::vector<FlowPackage*> packages_;
    LinearSolver& solver_;
    const PcgInput& pcg_;
    CellEquations equations_;
    // A block of rows of the system on its way to the solver.
    struct RowBlock {
        std::vector<double> diagonal, east, south, down, rhs;
    } block_;
    bool activeCellsChanged_ = true;
};

} // namespace veldra::engine
