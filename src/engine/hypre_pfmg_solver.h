#pragma once

#include "engine/linear_solver.h"

namespace veldra::engine {

// Conjugate gradients preconditioned with one V-cycle of hypre's structured multigrid (PFMG):
// the iteration count hardly grows with the grid. Starts MPI (as a single process) on first use.
class HyprePfmgSolver : public LinearSolver {
public:
    HyprePfmgSolver();
    const char* name() const override { return "hypre PCG + PFMG"; }
    LinearSolveResult solve(const StructuredSystem& system, const std::vector<double>& b,
                            std::vector<double>& x, double relativeTolerance,
                            int maxIterations) override;
};

} // namespace veldra::engine
