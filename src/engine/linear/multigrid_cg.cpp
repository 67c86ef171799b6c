/*
 * Fills a single-process system block by block, then solves it with conjugate gradients
 * preconditioned by aggregation multigrid. begin sizes the system for a grid, setRows copies each
 * block's diagonal, couplings and right-hand side into place, and solveRows rebuilds the multigrid
 * levels and iterates. The conjugate-gradient loop calls back here for the preconditioner and the
 * matrix product, which share r_, z_, p_ and q_ with it; visitSolution then hands out x_ whole at
 * offset 0.
 */
#include "engine/linear/multigrid_cg.h"

#include "engine/linear/conjugate_gradients.h"

#include <algorithm>
#include <cmath>

namespace veldra::engine {

std::string MultigridCg::name() const {
    return "conjugate gradients, aggregation multigrid (single precision)";
}

void MultigridCg::begin(int nlay, int nrow, int ncol) {
    // Storage is reallocated and zeroed only when the grid's shape changes, so repeated solves on
    // one grid reuse the same vectors.
    if (system_.nlay != nlay || system_.nrow != nrow || system_.ncol != ncol) {
        system_.resize(nlay, nrow, ncol);
        r_.assign(system_.cells(), 0.0);
    }
}

void MultigridCg::setRows(const SystemRows& rows) {
    // Rows are stored layer by layer, row by row: with nrow 3 and ncol 4, layer 1 from row 2
    // starts at (1 * 3 + 2) * 4 = 20, and 2 rows cover 8 cells.
    const std::size_t first =
        (static_cast<std::size_t>(rows.layer) * system_.nrow + rows.firstRow) * system_.ncol;
    const std::size_t count = static_cast<std::size_t>(rows.rows) * system_.ncol;
    const auto at = [first](auto& values) {
        return values.begin() + static_cast<std::ptrdiff_t>(first);
    };
    std::copy(rows.diagonal, rows.diagonal + count, at(system_.diagonal));
    // The couplings are conductances the engine keeps in single precision: exact as floats.
    std::transform(rows.east, rows.east + count, at(system_.east),
                   [](double v) { return static_cast<float>(v); });
    std::transform(rows.south, rows.south + count, at(system_.south),
                   [](double v) { return static_cast<float>(v); });
    if (!system_.down.empty()) {
        std::transform(rows.down, rows.down + count, at(system_.down),
                       [](double v) { return static_cast<float>(v); });
    }
    // The right-hand side goes straight into r_, which iterate hands to the conjugate-gradient
    // loop as its residual.
    std::copy(rows.rhs, rows.rhs + count, at(r_));
}

// The coarse levels are rebuilt for every solve: that costs less than one cycle, and the
// preconditioner then always matches the current conductances and the cells that take part.
LinearSolveResult MultigridCg::solveRows(const InnerClosure& closure, bool) {
    // Setup has to run after every setRows call of this solve so that the levels see the final
    // conductances.
    multigrid_.setup(system_);
    return iterate(closure);
}

void MultigridCg::visitSolution(const SolutionVisitor& visit) const {
    visit(0, x_.data(), x_.size());
}

// q = A p.
void MultigridCg::multiply(const std::vector<double>& p, std::vector<double>& q) const {
    const FineSystem& a = system_;
    const std::size_t n = a.cells();
    const std::size_t ncol = static_cast<std::size_t>(a.ncol);
    const std::size_t layer = ncol * static_cast<std::size_t>(a.nrow);
    // Only the upper couplings are stored, so each one is applied twice, to c and to c + offset.
    // With ncol 4 and nrow 3, the south offset 4 pairs cell 5 with cell 9, and the down offset 12
    // pairs cell 5 with cell 17.
    for (std::size_t c = 0; c < n; ++c) {
        q[c] = a.diagonal[c] * p[c];
    }
    const auto addCoupling = [&](const std::vector<float>& coupling, std::size_t offset) {
        // The pairing runs straight through the array, so a last-column east coupling would reach
        // the next row's first cell: such couplings must be zero.
        for (std::size_t c = 0; c + offset < n; ++c) {
            q[c] += double(coupling[c]) * p[c + offset];
            q[c + offset] += double(coupling[c]) * p[c];
        }
    };
    addCoupling(a.east, 1);
    addCoupling(a.south, ncol);
    if (!a.down.empty()) {
        addCoupling(a.down, layer);
    }
}

LinearSolveResult MultigridCg::iterate(const InnerClosure& closure) {
    return conjugateGradients(
        r_, x_, z_, p_, q_, closure, [this] { multigrid_.apply(r_.data(), z_.data()); },
        [this] { multiply(p_, q_); });
}

} // namespace veldra::engine
