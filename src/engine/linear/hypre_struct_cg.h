#pragma once

#include "engine/linear/linear_solver.h"

#include <memory>

namespace veldra::engine {

// Conjugate gradients preconditioned by one V-cycle of hypre's structured multigrid (PFMG),
// with the matrix and every work vector held by hypre, so the iteration needs no copies between
// its own arrays and hypre's. Runs on all processes of the MPI run: the grid is split into
// blocks of whole rows, one per process; each process hands hypre only its rows of the system
// (the others are skipped), and every process sees the whole solution. CG then needs about as
// many iterations on a million cells as on a thousand. Starts MPI on first use.
class HypreStructCg : public LinearSolver {
public:
    HypreStructCg();
    ~HypreStructCg() override;
    std::string name() const override;
    void begin(int nlay, int nrow, int ncol) override;
    void setRows(const SystemRows& rows) override;
    LinearSolveResult solveRows(const InnerClosure& closure, bool activeCellsChanged) override;
    void visitSolution(const SolutionVisitor& visit) const override;
    std::pair<int, int> heldRows(int nrow) const override;
    double largestEverywhere(double value) const override;

private:
    struct Objects;
    LinearSolveResult iterate(const InnerClosure& closure);

    std::unique_ptr<Objects> objects_;
    bool gridChanged_ = false;
    std::string failure_; // of handing over the rows
    int iterationsAfterSetup_ = 0;
    int lastIterations_ = 0;
};

} // namespace veldra::engine
