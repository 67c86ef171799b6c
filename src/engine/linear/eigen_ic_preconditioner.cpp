/*
 * Wraps Eigen's incomplete Cholesky factorisation as a preconditioner. `prepare` turns the
 * structured system into its lower triangle and factorises it only when asked to rebuild, throwing
 * SolverFailure if Eigen reports a failure; `apply` solves with the stored factor. A rebuild must
 * therefore come before the first `apply`.
 */
#include "engine/linear/eigen_ic_preconditioner.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/Sparse>

namespace veldra::engine {

struct EigenIcPreconditioner::Factorisation {
    Eigen::IncompleteCholesky<double, Eigen::Lower> ic;
};

EigenIcPreconditioner::EigenIcPreconditioner()
    : factorisation_(std::make_unique<Factorisation>()) {}

EigenIcPreconditioner::~EigenIcPreconditioner() = default;

namespace {

// The lower triangle of the system as an Eigen sparse matrix.
Eigen::SparseMatrix<double> lowerTriangle(const StructuredSystem& system) {
    const auto n = static_cast<Eigen::Index>(system.cells());
    const auto ncol = static_cast<Eigen::Index>(system.ncol);
    const auto layer = static_cast<Eigen::Index>(system.nrow) * ncol;
    std::vector<Eigen::Triplet<double>> entries;
    // One diagonal plus at most three couplings per cell.
    entries.reserve(system.cells() * 4);
    for (Eigen::Index c = 0; c < n; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        entries.emplace_back(c, c, system.diagonal[cell]);
        // Each coupling goes under the neighbour's row and this cell's column, so only the lower
        // triangle is filled; zero couplings are left out.
        if (system.east[cell] != 0.0) {
            entries.emplace_back(c + 1, c, system.east[cell]);
        }
        if (system.south[cell] != 0.0) {
            entries.emplace_back(c + ncol, c, system.south[cell]);
        }
        if (!system.down.empty() && system.down[cell] != 0.0) {
            entries.emplace_back(c + layer, c, system.down[cell]);
        }
    }
    Eigen::SparseMatrix<double> a(n, n);
    a.setFromTriplets(entries.begin(), entries.end());
    return a;
}

} // namespace

void EigenIcPreconditioner::prepare(const StructuredSystem& system, bool rebuild) {
    // Without a rebuild the previous factor stays in use, even if the matrix changed.
    if (!rebuild) {
        return;
    }
    factorisation_->ic.compute(lowerTriangle(system));
    if (factorisation_->ic.info() != Eigen::Success) {
        throw SolverFailure("the incomplete Cholesky factorisation failed");
    }
}

void EigenIcPreconditioner::apply(const std::vector<double>& r, std::vector<double>& z) {
    const auto n = static_cast<Eigen::Index>(r.size());
    const Eigen::Map<const Eigen::VectorXd> in(r.data(), n);
    // `z` must already hold r.size() values: the map does not resize it.
    Eigen::Map<Eigen::VectorXd> out(z.data(), n);
    out = factorisation_->ic.solve(in);
}

} // namespace veldra::engine
