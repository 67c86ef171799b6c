#include "engine/linear/linear_solver.h"

#include "engine/linear/conjugate_gradients.h"
#include "engine/linear/eigen_ic_preconditioner.h"
#include "engine/linear/hypre_struct_cg.h"
#include "engine/linear/multigrid_cg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace veldra::engine {

namespace {

// Adds coupling * x[c + offset] to y[c] and coupling * x[c] to y[c + offset] for every pair.
void addCoupling(const std::vector<double>& coupling, std::size_t offset,
                 const std::vector<double>& x, std::vector<double>& y) {
    const std::size_t n = x.size();
    if (offset >= n) {
        return;
    }
    for (std::size_t c = 0; c + offset < n; ++c) {
        y[c] += coupling[c] * x[c + offset];
        y[c + offset] += coupling[c] * x[c];
    }
}

} // namespace

// 0 * inf and 0 * NaN are NaN, so the guard turns NaN once any value is not finite.
double largestMagnitude(const double* values, std::size_t n) {
    double largest = 0.0;
    double finiteGuard = 0.0;
    for (std::size_t c = 0; c < n; ++c) {
        largest = std::max(largest, std::fabs(values[c]));
        finiteGuard += 0.0 * values[c];
    }
    return largest + finiteGuard;
}

void CgUpdate::add(double alpha, const double* p, const double* aP, double* x, double* r,
                   std::size_t n) {
    for (std::size_t c = 0; c < n; ++c) {
        const double change = alpha * p[c];
        x[c] += change;
        r[c] -= alpha * aP[c];
        largestChange = std::max(largestChange, std::fabs(change));
        largestResidual = std::max(largestResidual, std::fabs(r[c]));
        finiteGuard += 0.0 * (change + r[c]);
    }
}

bool CgUpdate::finite() const {
    return std::isfinite(finiteGuard);
}

// How far the heads still are from the solution, estimated from the last two iterations' largest
// changes: with each change a factor q smaller than the one before, the changes still to come
// add up to `change` q / (1 - q), so the heads are `change` / (1 - q) from where the first of
// the last two iterations left them. MODFLOW's PCG stops on the last change alone, which its
// preconditioner (and multigrid here, q about 0.1) makes a fair measure of the error; a weaker
// preconditioner converges slowly (q near 1) and would stop far from the solution, leaving heads
// that decide differently which cells go dry. The factor is capped at 0.99; the first iteration
// has no estimate and never closes on its own.
double remainingChange(double change, double previousChange) {
    if (previousChange <= 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double q = std::min(change / previousChange, 0.99);
    return change / (1.0 - q);
}

bool CgIterations::finishedAtStart(double largestResidual, bool finite) {
    result_.lastResidual = largestResidual;
    if (!finite || !std::isfinite(largestResidual)) {
        result_.failure = "the right-hand side is not finite";
        return true;
    }
    result_.converged = largestResidual == 0.0;
    return result_.converged;
}

bool CgIterations::acceptSearch(double rz, int iteration) {
    if (!std::isfinite(rz)) {
        result_.failure =
            "the residual is too large to be represented (r.z = " + std::to_string(rz) +
            " in iteration " + std::to_string(iteration) + ")";
        return false;
    }
    if (!(rz > 0.0)) {
        result_.failure =
            "the preconditioner is not positive definite (r.z = " + std::to_string(rz) +
            " in iteration " + std::to_string(iteration) + ")";
        return false;
    }
    return true;
}

bool CgIterations::acceptCurvature(double pq, int iteration) {
    if (!(pq > 0.0) || !std::isfinite(pq)) {
        result_.failure = "the matrix is not positive definite (p.Ap = " + std::to_string(pq) +
                          " in iteration " + std::to_string(iteration) + ")";
        return false;
    }
    return true;
}

bool CgIterations::finish(int iteration, double largestChange, double largestResidual,
                          bool finite) {
    result_.iterations = iteration;
    result_.lastChange = largestChange;
    result_.lastResidual = largestResidual;
    if (!finite || !std::isfinite(largestChange) || !std::isfinite(largestResidual)) {
        result_.failure =
            "the head change or residual is not finite in iteration " + std::to_string(iteration);
        return true;
    }
    // A residual of exactly zero is the exact solution: the next iteration would change
    // nothing (and could not form its search direction).
    const double remaining = remainingChange(largestChange, previousChange_);
    previousChange_ = largestChange;
    result_.converged =
        (remaining <= closure_.headChange && largestResidual <= closure_.residual) ||
        largestResidual == 0.0;
    return result_.converged;
}

void StructuredSystem::resize(int layers, int rows, int cols) {
    nlay = layers;
    nrow = rows;
    ncol = cols;
    const std::size_t n = static_cast<std::size_t>(layers) * rows * cols;
    diagonal.assign(n, 0.0);
    east.assign(n, 0.0);
    south.assign(n, 0.0);
    // One layer has no vertical couplings: no array for them.
    down.assign(layers > 1 ? n : 0, 0.0);
}

void StructuredSystem::multiply(const std::vector<double>& x, std::vector<double>& y) const {
    const std::size_t n = cells();
    y.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        y[c] = diagonal[c] * x[c];
    }
    addCoupling(east, 1, x, y);
    addCoupling(south, static_cast<std::size_t>(ncol), x, y);
    if (!down.empty()) {
        addCoupling(down, static_cast<std::size_t>(nrow) * ncol, x, y);
    }
}

LinearSolveResult LinearSolver::solve(const StructuredSystem& system, const std::vector<double>& b,
                                      std::vector<double>& x, const InnerClosure& closure,
                                      bool activeCellsChanged) {
    begin(system.nlay, system.nrow, system.ncol);
    const std::size_t layerCells = static_cast<std::size_t>(system.nrow) * system.ncol;
    for (int k = 0; k < system.nlay; ++k) {
        const std::size_t first = static_cast<std::size_t>(k) * layerCells;
        setRows({k, 0, system.nrow, system.diagonal.data() + first, system.east.data() + first,
                 system.south.data() + first,
                 system.down.empty() ? nullptr : system.down.data() + first, b.data() + first});
    }
    const LinearSolveResult result = solveRows(closure, activeCellsChanged);
    x.assign(system.cells(), 0.0);
    visitSolution([&](std::size_t first, const double* values, std::size_t count) {
        std::copy(values, values + count, x.begin() + static_cast<std::ptrdiff_t>(first));
    });
    return result;
}

PreconditionedCg::PreconditionedCg(std::unique_ptr<Preconditioner> preconditioner)
    : preconditioner_(std::move(preconditioner)) {}

std::string PreconditionedCg::name() const {
    return std::string("conjugate gradients, ") + preconditioner_->name();
}

// A preconditioner set up for an earlier matrix still works while the same cells take part:
// outer iterations change the conductances only a little, and CG stays exact since it multiplies
// by the current matrix. It is set up anew when cells leave the system (dry cells would be
// coupled in its coarse levels) and when a solve needs clearly more iterations than the first
// one after the last set-up did.
bool preconditionerNeedsSetup(bool prepared, bool activeCellsChanged, int lastIterations,
                              int iterationsAfterSetup) {
    return !prepared || activeCellsChanged || lastIterations > 2 * iterationsAfterSetup + 2;
}

bool PreconditionedCg::needsSetup(bool activeCellsChanged) const {
    return preconditionerNeedsSetup(prepared_, activeCellsChanged, lastIterations_,
                                    iterationsAfterSetup_);
}

void PreconditionedCg::begin(int nlay, int nrow, int ncol) {
    if (system_.nlay != nlay || system_.nrow != nrow || system_.ncol != ncol) {
        system_.resize(nlay, nrow, ncol);
        r_.assign(system_.cells(), 0.0);
        prepared_ = false;
    }
}

void PreconditionedCg::setRows(const SystemRows& rows) {
    const std::size_t first =
        (static_cast<std::size_t>(rows.layer) * system_.nrow + rows.firstRow) * system_.ncol;
    const std::size_t count = static_cast<std::size_t>(rows.rows) * system_.ncol;
    const auto copy = [&](const double* from, std::vector<double>& to) {
        std::copy(from, from + count, to.begin() + static_cast<std::ptrdiff_t>(first));
    };
    copy(rows.diagonal, system_.diagonal);
    copy(rows.east, system_.east);
    copy(rows.south, system_.south);
    if (!system_.down.empty()) {
        copy(rows.down, system_.down);
    }
    copy(rows.rhs, r_);
}

void PreconditionedCg::visitSolution(const SolutionVisitor& visit) const {
    visit(0, x_.data(), x_.size());
}

LinearSolveResult PreconditionedCg::solveRows(const InnerClosure& closure,
                                              bool activeCellsChanged) {
    const bool setup = needsSetup(activeCellsChanged);
    LinearSolveResult result;
    try {
        preconditioner_->prepare(system_, setup);
        prepared_ = true;
        result = iterate(closure);
    } catch (const SolverFailure& failure) {
        prepared_ = false;
        result.failure = failure.what();
        return result;
    }
    lastIterations_ = result.iterations;
    if (setup) {
        iterationsAfterSetup_ = result.iterations;
    }
    return result;
}

LinearSolveResult PreconditionedCg::iterate(const InnerClosure& closure) {
    return conjugateGradients(
        r_, x_, z_, p_, q_, closure, [this] { preconditioner_->apply(r_, z_); },
        [this] { system_.multiply(p_, q_); });
}

std::unique_ptr<LinearSolver> makeLinearSolver(SolverKind kind, int processes) {
    if (processes > 1 || kind == SolverKind::HyprePfmgCg) {
        return std::make_unique<HypreStructCg>();
    }
    if (kind == SolverKind::EigenIcCg) {
        return std::make_unique<PreconditionedCg>(std::make_unique<EigenIcPreconditioner>());
    }
    return std::make_unique<MultigridCg>();
}

} // namespace veldra::engine
