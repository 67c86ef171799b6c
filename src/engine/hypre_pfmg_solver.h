#pragma once

#include "engine/linear_solver.h"

#include <memory>

namespace veldra::engine {

// Conjugate gradients preconditioned with one V-cycle of hypre's structured multigrid (PFMG):
// the iteration count hardly grows with the grid. Starts MPI (as a single process) on first use.
// The grid, matrix and vectors are kept from one solve to the next, and so is the multigrid
// hierarchy while it still works well: outer iterations change the matrix only a little, and
// rebuilding the hierarchy costs as much as several iterations.
class HyprePfmgSolver : public LinearSolver {
public:
    HyprePfmgSolver();
    ~HyprePfmgSolver() override;
    const char* name() const override { return "hypre PCG + PFMG"; }
    LinearSolveResult solve(const StructuredSystem& system, const std::vector<double>& b,
                            std::vector<double>& x, double relativeTolerance,
                            int maxIterations) override;

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

} // namespace veldra::engine
