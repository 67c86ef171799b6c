#pragma once

#include "engine/linear/aggregation_multigrid.h"
#include "engine/linear/linear_solver.h"

#include <vector>

namespace veldra::engine {

// Conjugate gradients preconditioned by AggregationMultigrid, in one process. Holds the system
// and its work vectors in as little memory as accuracy allows: the preconditioned residual in
// single precision (the preconditioner works in single precision anyway), the residual, the head
// change, the search direction and its product with the matrix in double.
class MultigridCg : public LinearSolver {
public:
    std::string name() const override;
    void begin(int nlay, int nrow, int ncol) override;
    void setRows(const SystemRows& rows) override;
    LinearSolveResult solveRows(const InnerClosure& closure, bool activeCellsChanged) override;
    void visitSolution(const SolutionVisitor& visit) const override;

private:
    LinearSolveResult iterate(const InnerClosure& closure);
    void multiply(const std::vector<double>& p, std::vector<double>& q) const;

    FineSystem system_;
    AggregationMultigrid multigrid_;
    std::vector<double> r_, x_, p_, q_;
    std::vector<float> z_;
};

} // namespace veldra::engine
