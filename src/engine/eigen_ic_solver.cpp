/*
 * Turns the structured finite-difference system into an Eigen sparse matrix and solves it with
 * conjugate gradients preconditioned by incomplete Cholesky. Only the diagonal and the couplings
 * below it are stored, which the solver reads as a symmetric matrix through Eigen::Lower. On
 * success, x receives the solution and the result reports convergence and the iteration count.
 */
#include "engine/eigen_ic_solver.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/Sparse>

namespace veldra::engine {

LinearSolveResult EigenIcSolver::solve(const StructuredSystem& system, const std::vector<double>& b,
                                       std::vector<double>& x, double relativeTolerance,
                                       int maxIterations) {
    using Matrix = Eigen::SparseMatrix<double>;
    const auto n = static_cast<Eigen::Index>(system.cells());
    const auto ncol = static_cast<Eigen::Index>(system.ncol);
    const auto layer = static_cast<Eigen::Index>(system.nrow) * ncol;
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(system.cells() * 4);
    // Each cell adds its diagonal and its east, south and down couplings at rows c+1, c+ncol and
    // c+layer. These all lie below the diagonal, which is the only triangle Eigen::Lower reads.
    // Zero couplings are left out.
    for (Eigen::Index c = 0; c < n; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        entries.emplace_back(c, c, system.diagonal[cell]);
        if (system.east[cell] != 0.0) {
            entries.emplace_back(c + 1, c, system.east[cell]);
        }
        if (system.south[cell] != 0.0) {
            entries.emplace_back(c + ncol, c, system.south[cell]);
        }
        if (system.down[cell] != 0.0) {
            entries.emplace_back(c + layer, c, system.down[cell]);
        }
    }
    Matrix a(n, n);
    a.setFromTriplets(entries.begin(), entries.end());

    Eigen::ConjugateGradient<Matrix, Eigen::Lower, Eigen::IncompleteCholesky<double>> cg;
    cg.setTolerance(relativeTolerance);
    cg.setMaxIterations(maxIterations);
    cg.compute(a);
    LinearSolveResult result;
    // When factorisation fails, the default result is returned and x is left unchanged.
    if (cg.info() != Eigen::Success) {
        return result;
    }
    const Eigen::Map<const Eigen::VectorXd> rhs(b.data(), n);
    const Eigen::VectorXd solution = cg.solve(rhs);
    // x is overwritten even when the iterations did not converge; converged tells the caller
    // whether to trust it.
    x.assign(solution.data(), solution.data() + n);
    result.converged = cg.info() == Eigen::Success;
    result.iterations = static_cast<int>(cg.iterations());
    return result;
}

} // namespace veldra::engine
