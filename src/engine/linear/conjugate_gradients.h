#pragma once

#include "engine/linear/linear_solver.h"

#include <vector>

namespace veldra::engine {

// Preconditioned conjugate gradients from x = 0 on whole vectors in one process, for the
// solvers that keep their own: `precondition()` sets z from r, `multiply()` sets q = A p. The
// preconditioned residual may be held in single precision (Z = float); the other vectors are
// double. After each iteration the head change still to come and the largest residual are
// compared with the closure (CgIterations).
template <class Z, class Precondition, class Multiply>
LinearSolveResult conjugateGradients(std::vector<double>& r, std::vector<double>& x,
                                     std::vector<Z>& z, std::vector<double>& p,
                                     std::vector<double>& q, const InnerClosure& closure,
                                     Precondition&& precondition, Multiply&& multiply) {
    const std::size_t n = r.size();
    LinearSolveResult result;
    x.assign(n, 0.0);
    z.resize(n);
    p.assign(n, 0.0);
    q.resize(n);
    CgIterations iterations(result, closure);
    if (iterations.finishedAtStart(largestMagnitude(r.data(), n), true)) {
        return result;
    }
    double rzPrevious = 0.0;
    for (int iteration = 1; iteration <= closure.maxIterations; ++iteration) {
        precondition();
        double rz = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            rz += r[c] * z[c];
        }
        if (!iterations.acceptSearch(rz, iteration)) {
            return result;
        }
        const double beta = iteration == 1 ? 0.0 : rz / rzPrevious;
        rzPrevious = rz;
        for (std::size_t c = 0; c < n; ++c) {
            p[c] = z[c] + beta * p[c];
        }
        multiply();
        double pq = 0.0;
        for (std::size_t c = 0; c < n; ++c) {
            pq += p[c] * q[c];
        }
        if (!iterations.acceptCurvature(pq, iteration)) {
            return result;
        }
        CgUpdate update;
        update.add(rz / pq, p.data(), q.data(), x.data(), r.data(), n);
        if (iterations.finish(iteration, update.largestChange, update.largestResidual,
                              update.finite())) {
            return result;
        }
    }
    return result;
}

} // namespace veldra::engine
