#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace veldra::engine {

// A symmetric positive definite 7-point system on the model grid, stored per cell (index
// (k * nrow + i) * ncol + j): the diagonal and the (negative) couplings to the east (j+1),
// south (i+1) and lower (k+1) neighbours. Cells outside the system (inactive, constant head)
// have diagonal 1 and no couplings.
struct StructuredSystem {
    int nlay = 0, nrow = 0, ncol = 0;
    std::vector<double> diagonal, east, south, down;

    std::size_t cells() const { return diagonal.size(); }
    void resize(int layers, int rows, int cols);
};

struct LinearSolveResult {
    bool converged = false;
    int iterations = 0;
};

// Solves A x = b from x = 0 until the residual's 2-norm is at most relativeTolerance times b's.
class LinearSolver {
public:
    virtual ~LinearSolver() = default;
    virtual const char* name() const = 0;
    virtual LinearSolveResult solve(const StructuredSystem& system, const std::vector<double>& b,
                                    std::vector<double>& x, double relativeTolerance,
                                    int maxIterations) = 0;
};

enum class SolverKind {
    Automatic,   // Eigen for small grids (no start-up cost), hypre for large ones
    EigenIcCg,   // Eigen: conjugate gradients, incomplete Cholesky
    HyprePfmgCg, // hypre: conjugate gradients, structured multigrid (PFMG) preconditioner
};

// Grids up to this many cells use Eigen under SolverKind::Automatic: below it Eigen finishes
// before MPI has started for hypre (about 0.1 s of CPU).
constexpr std::size_t automaticEigenLimit = 10000;

std::unique_ptr<LinearSolver> makeLinearSolver(SolverKind kind, std::size_t cells);

} // namespace veldra::engine
