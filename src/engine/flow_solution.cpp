#include "engine/flow_solution.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veldra::engine {

FlowSolution::FlowSolution(FlowState& state, ConductancePackage& conductance,
                           std::vector<FlowPackage*> packages, LinearSolver& solver,
                           const PcgInput& pcg)
    : state_(state), conductance_(conductance), packages_(std::move(packages)), solver_(solver),
      pcg_(pcg) {
    system_.resize(state.nlay(), state.nrow(), state.ncol());
    residual_.assign(state.cells(), 0.0);
}

// The last inner iteration changes no head by more than HCLOSE and leaves no residual above
// RCLOSE. Which convertible cells go dry is decided by the heads of the first outer iterations,
// so those heads must be MODFLOW's: a looser (relative) tolerance lets cells dry that MODFLOW
// keeps wet. ITER1 bounds MODFLOW's modified incomplete Cholesky iterations; the preconditioners
// here differ, so the bound is at least 1000: it only guards against stagnation, and a solve that
// reaches it hands its heads on to the next outer iteration, as MODFLOW's does.
InnerClosure FlowSolution::innerClosure(const PcgInput& pcg) {
    return {pcg.hclose, pcg.rclose, std::max(pcg.iter1, 1000)};
}

void FlowSolution::solveStep(bool transient, StepResult& result) {
    const double damping = transient ? pcg_.dampTransient : pcg_.damp;
    for (int iteration = 1; iteration <= pcg_.mxiter; ++iteration) {
        result.iterations = iteration;
        if (conductance_.dryOut(state_, iteration, result.dried)) {
            activeCellsChanged_ = true;
        }
        // The packages' HCOF and RHS are gathered in the arrays that then take the system's
        // diagonal and residual (each cell's pair is read before it is overwritten).
        equations_.hcof.swap(system_.diagonal);
        equations_.rhs.swap(residual_);
        equations_.reset(state_.cells());
        conductance_.formulate(state_, equations_);
        for (FlowPackage* package : packages_) {
            package->formulate(state_, equations_);
        }
        equations_.hcof.swap(system_.diagonal);
        equations_.rhs.swap(residual_);
        const double largestResidual = buildSystem();
        result.maxResidual = largestResidual;
        if (!std::isfinite(largestResidual)) {
            result.failure =
                "the residual is not finite in outer iteration " + std::to_string(iteration);
            return;
        }
        const InnerClosure closure = innerClosure(pcg_);
        const LinearSolveResult solved =
            solver_.solve(system_, residual_, change_, closure, activeCellsChanged_);
        activeCellsChanged_ = false;
        result.linearIterations += solved.iterations;
        // A solve that reached its limit hands on its heads, as MODFLOW's does; the list file
        // says so, since a step that then fails to converge needs the reason.
        if (!solved.converged && solved.failure.empty()) {
            ++result.innerLimitReached;
            result.innerLimit = closure.maxIterations;
        }
        if (!solved.failure.empty()) {
            result.failure = "the linear solver failed in outer iteration " +
                             std::to_string(iteration) + ": " + solved.failure;
            return;
        }
        const double largestChange = applyChange(damping);
        result.maxHeadChange = largestChange;
        if (!std::isfinite(largestChange)) {
            result.failure =
                "the head change is not finite in outer iteration " + std::to_string(iteration);
            return;
        }
        if (std::fabs(largestChange) <= pcg_.hclose && std::fabs(largestResidual) <= pcg_.rclose) {
            result.converged = true;
            return;
        }
    }
}

// Adds the damped change to the variable-head cells; gives the largest change (signed), NaN when
// one is not finite (0 * x is NaN for an infinite or NaN x).
double FlowSolution::applyChange(double damping) {
    double largest = 0.0;
    double finiteGuard = 0.0;
    for (std::size_t c = 0; c < state_.cells(); ++c) {
        if (state_.ibound[c] > 0) {
            const double dh = change_[c];
            if (std::fabs(dh) > std::fabs(largest)) {
                largest = dh;
            }
            finiteGuard += 0.0 * dh;
            state_.head[c] += damping * dh;
        }
    }
    return largest + finiteGuard;
}

// Fills the system for the head change and the residual Σ C (h_n - h) + HCOF h - RHS of every
// variable-head cell, in place of the HCOF and RHS that the diagonal and residual arrays hold on
// entry; gives the residual of largest magnitude, NaN if one is not finite.
double FlowSolution::buildSystem() {
    const std::size_t ncol = static_cast<std::size_t>(state_.ncol());
    const std::size_t layer = state_.layerCells();
    const std::vector<int>& ibound = state_.ibound;
    const std::vector<double>& head = state_.head;
    double largest = 0.0;
    double finiteGuard = 0.0;
    for (std::size_t c = 0; c < state_.cells(); ++c) {
        system_.east[c] = 0.0;
        system_.south[c] = 0.0;
        if (!system_.down.empty()) {
            system_.down[c] = 0.0;
        }
        const double hcof = system_.diagonal[c];
        const double rhs = residual_[c];
        if (ibound[c] <= 0) {
            system_.diagonal[c] = 1.0;
            residual_[c] = 0.0;
            continue;
        }
        double sum = 0.0;
        double flow = 0.0;
        conductance_.forEachNeighbour(state_, c, [&](std::size_t m, double conductance) {
            if (conductance > 0.0 && ibound[m] != 0) {
                sum += conductance;
                flow += conductance * (head[m] - head[c]);
            }
        });
        double diagonal = sum - hcof;
        double r = flow + hcof * head[c] - rhs;
        if (diagonal <= 0.0) {
            // A cell without any connection or storage keeps its head.
            diagonal = 1.0;
            r = 0.0;
        }
        system_.diagonal[c] = diagonal;
        const std::size_t n = c % layer;
        if ((n % ncol) + 1 < ncol && ibound[c + 1] > 0) {
            system_.east[c] = -conductance_.east(c);
        }
        if (n / ncol + 1 < static_cast<std::size_t>(state_.nrow()) && ibound[c + ncol] > 0) {
            system_.south[c] = -conductance_.south(c);
        }
        if (!system_.down.empty() && c + layer < state_.cells() && ibound[c + layer] > 0) {
            system_.down[c] = -conductance_.down(c);
        }
        residual_[c] = r;
        if (std::fabs(r) > std::fabs(largest)) {
            largest = r;
        }
        finiteGuard += 0.0 * r;
    }
    return largest + finiteGuard;
}

void FlowSolution::budget(BudgetTerms& in, BudgetTerms& out) const {
    in = {};
    out = {};
    for (const FlowPackage* package : packages_) {
        package->budget(state_, in, out);
    }
}

} // namespace veldra::engine
