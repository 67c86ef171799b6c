#pragma once

#include "engine/linear_solver.h"

namespace veldra::engine {

// Conjugate gradients preconditioned with Eigen's incomplete Cholesky factorisation. No
// start-up cost, but the iteration count grows with the grid: for small models.
class EigenIcSolver : public LinearSolver {
public:
    const char* name() const override { return "Eigen CG + incomplete Cholesky"; }
    LinearSolveResult solve(const StructuredSystem& system, const std::vector<double>& b,
                            std::vector<double>& x, double relativeTolerance,
                            int maxIterations) override;
};

} // namespace veldra::engine
