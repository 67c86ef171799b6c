/*
 * Sizes the shared structured system and picks the solver implementation from the requested kind
 * and the grid's size.
 */
#include "engine/linear_solver.h"

#include "engine/eigen_ic_solver.h"
#include "engine/hypre_pfmg_solver.h"

namespace veldra::engine {

void StructuredSystem::resize(int layers, int rows, int cols) {
    nlay = layers;
    nrow = rows;
    ncol = cols;
    const std::size_t n = static_cast<std::size_t>(layers) * rows * cols;
    // All four arrays are zeroed and sized alike, which keeps cells(), read from the diagonal,
    // valid for the others too.
    diagonal.assign(n, 0.0);
    east.assign(n, 0.0);
    south.assign(n, 0.0);
    down.assign(n, 0.0);
}

std::unique_ptr<LinearSolver> makeLinearSolver(SolverKind kind, std::size_t cells) {
    // Under Automatic, 10000 cells still picks Eigen and 10001 picks hypre; any other kind gets
    // hypre.
    if (kind == SolverKind::EigenIcCg ||
        (kind == SolverKind::Automatic && cells <= automaticEigenLimit)) {
        return std::make_unique<EigenIcSolver>();
    }
    return std::make_unique<HyprePfmgSolver>();
}

} // namespace veldra::engine
