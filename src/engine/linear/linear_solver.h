#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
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
    // y = A x.
    void multiply(const std::vector<double>& x, std::vector<double>& y) const;
};

// When an inner solve is done: as in MODFLOW's PCG, once one iteration changes no head by more
// than `headChange` and leaves no residual larger than `residual` (both maximum norms).
struct InnerClosure {
    double headChange = 0.0;
    double residual = 0.0;
    int maxIterations = 0;
};

struct LinearSolveResult {
    bool converged = false;
    int iterations = 0;
    double lastChange = 0.0;   // largest head change of the last iteration
    double lastResidual = 0.0; // largest residual after it
    std::string failure;       // why the solve broke down; empty when it did not
};

// A fault of the linear algebra (a library error, a matrix that is not positive definite).
class SolverFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Approximates A^-1 for the conjugate gradient iteration. `prepare` is called before each solve;
// `rebuild` asks for a set-up from this matrix (otherwise an earlier one may be reused). Both
// calls throw SolverFailure when the library fails.
class Preconditioner {
public:
    virtual ~Preconditioner() = default;
    virtual const char* name() const = 0;
    virtual void prepare(const StructuredSystem& system, bool rebuild) = 0;
    virtual void apply(const std::vector<double>& r, std::vector<double>& z) = 0;
};

// Whole rows of one layer of a system as StructuredSystem stores them, with their right-hand
// side: values of `rows` x ncol cells from cell (layer, firstRow, 0) on. `down` is null for a
// single layer.
struct SystemRows {
    int layer = 0, firstRow = 0, rows = 0;
    const double *diagonal = nullptr, *east = nullptr, *south = nullptr, *down = nullptr;
    const double* rhs = nullptr;
};

// Solves A x = b for the head change from x = 0, stopped on MODFLOW's inner closure. The system
// is handed over in blocks of rows (`begin`, then `setRows` for every row of the grid), so a
// caller need not hold the whole matrix, and a solver keeps only the rows it works on.
class LinearSolver {
public:
    virtual ~LinearSolver() = default;
    virtual std::string name() const = 0;

    virtual void begin(int nlay, int nrow, int ncol) = 0;
    virtual void setRows(const SystemRows& rows) = 0;
    // `activeCellsChanged`: the set of cells in the system differs from the previous solve's.
    // A failure while the rows were handed over is reported here.
    virtual LinearSolveResult solveRows(const InnerClosure& closure, bool activeCellsChanged) = 0;
    // The solution of the last solve in blocks of whole rows covering the grid:
    // visit(first cell, values, count).
    using SolutionVisitor = std::function<void(std::size_t, const double*, std::size_t)>;
    virtual void visitSolution(const SolutionVisitor& visit) const = 0;

    // The rows [first, second) of every layer this process solves for: `setRows` needs only
    // these (the others are skipped). All rows unless the solver spans several processes.
    virtual std::pair<int, int> heldRows(int nrow) const { return {0, nrow}; }
    // The value of largest magnitude among every process's `value` (signed; NaN when one is).
    virtual double largestEverywhere(double value) const { return value; }

    // The whole system at once; the solution goes to `x`.
    LinearSolveResult solve(const StructuredSystem& system, const std::vector<double>& b,
                            std::vector<double>& x, const InnerClosure& closure,
                            bool activeCellsChanged);
};

// Whether a preconditioner set up for an earlier matrix is to be set up anew (see the
// definition).
bool preconditionerNeedsSetup(bool prepared, bool activeCellsChanged, int lastIterations,
                              int iterationsAfterSetup);

// How far the heads still are from the solution, estimated from the last two iterations' largest
// changes (see the definition).
double remainingChange(double change, double previousChange);

// The bookkeeping both conjugate-gradient loops share, whatever vectors they run on: the checks
// that stop a solve that cannot go on, and the closure test after each iteration.
class CgIterations {
public:
    CgIterations(LinearSolveResult& result, const InnerClosure& closure)
        : result_(result), closure_(closure) {}

    // Records the largest residual of the starting heads; true when the solve is done before
    // the first iteration: the right-hand side is not finite (a failure), or it is solved.
    bool finishedAtStart(double largestResidual, bool finite);
    // Checks r.z of `iteration`; false (and the reason in the result) when it is not a finite
    // positive number, which a symmetric positive definite preconditioner always gives.
    bool acceptSearch(double rz, int iteration);
    // Checks p.Ap; false (and the reason) when the matrix is not positive definite.
    bool acceptCurvature(double pq, int iteration);
    // Records the iteration's largest head change and residual; true when the solve is done:
    // converged, or failed because they are not finite.
    bool finish(int iteration, double largestChange, double largestResidual, bool finite);

private:
    LinearSolveResult& result_;
    const InnerClosure& closure_;
    double previousChange_ = 0.0;
};

// The update of one conjugate-gradient iteration over a run of values, x += alpha p and
// r -= alpha A p, keeping the largest head change and residual and whether every value stayed
// finite. Runs may come one after another (blocks of rows).
struct CgUpdate {
    double largestChange = 0.0;
    double largestResidual = 0.0;
    double finiteGuard = 0.0; // sums 0 * v: NaN once any v is not finite

    void add(double alpha, const double* p, const double* aP, double* x, double* r, std::size_t n);
    bool finite() const;
};

// The largest magnitude among `values`, or NaN when any of them is not finite.
double largestMagnitude(const double* values, std::size_t n);

// Preconditioned conjugate gradients in one process, on a whole copy of the system. Keeps its
// work vectors and the preconditioner's set-up between solves.
class PreconditionedCg : public LinearSolver {
public:
    explicit PreconditionedCg(std::unique_ptr<Preconditioner> preconditioner);
    std::string name() const override;
    void begin(int nlay, int nrow, int ncol) override;
    void setRows(const SystemRows& rows) override;
    LinearSolveResult solveRows(const InnerClosure& closure, bool activeCellsChanged) override;
    void visitSolution(const SolutionVisitor& visit) const override;

private:
    bool needsSetup(bool activeCellsChanged) const;
    LinearSolveResult iterate(const InnerClosure& closure);

    std::unique_ptr<Preconditioner> preconditioner_;
    StructuredSystem system_;
    std::vector<double> x_, r_, z_, p_, q_;
    bool prepared_ = false;
    int iterationsAfterSetup_ = 0;
    int lastIterations_ = 0;
};

enum class SolverKind {
    Automatic,   // the own multigrid in one process, hypre across several
    EigenIcCg,   // conjugate gradients, Eigen's incomplete Cholesky
    HyprePfmgCg, // conjugate gradients, one V-cycle of hypre's structured multigrid (PFMG),
                 // across all processes of an MPI run
    MultigridCg, // conjugate gradients, the engine's own single-precision aggregation
                 // multigrid, in one process
};

// Several MPI processes always solve with hypre: the incomplete Cholesky and the own multigrid
// preconditioners work in one process only. In one process the own multigrid is the automatic
// choice at every size: it needs no start-up (hypre needs MPI), and already on 100 x 100 cells
// it is several times faster than incomplete Cholesky.
std::unique_ptr<LinearSolver> makeLinearSolver(SolverKind kind, int processes = 1);

} // namespace veldra::engine
