/*
 * Solves the structured system with hypre's conjugate gradients, preconditioned by one PFMG
 * multigrid V-cycle, on a single MPI process. solve keeps an Objects holding a grid, stencil,
 * matrix and vectors of the system's size, and replaces it when any dimension changes. It then
 * copies in the matrix and right-hand side and runs PCG from a zero guess. The PCG and PFMG
 * solvers are set up only when absent, and are dropped once a solve needs clearly more iterations
 * than the one right after set-up.
 */
#include "engine/hypre_pfmg_solver.h"

#include <HYPRE_struct_ls.h>
#include <mpi.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace veldra::engine {

namespace {

// MPI as a single process: initialised once, finalised at exit. A singleton start normally
// launches a helper daemon and probes the network; neither is needed for one process.
class MpiSession {
public:
    MpiSession() {
        int initialised = 0;
        MPI_Initialized(&initialised);
        // MPI already started elsewhere is left alone: owned_ stays false, so this session never
        // finalises it.
        if (initialised) {
            return;
        }
        // Each setting passes overwrite 0, so a value already in the environment takes precedence
        // over these.
        setenv("OMPI_MCA_ess_singleton_isolated", "1", 0);
        setenv("OMPI_MCA_btl", "self", 0);
        setenv("OMPI_MCA_pml", "ob1", 0);
        // Keep MPI's plugins loaded to the end: their few start-up allocations then stay
        // attributable (leak checkers can name them) instead of pointing into unloaded code.
        setenv("OMPI_MCA_mca_base_component_disable_dlclose", "1", 0);
        if (MPI_Init(nullptr, nullptr) != MPI_SUCCESS) {
            throw std::runtime_error("MPI could not be started for the hypre solver");
        }
        owned_ = true;
    }
    ~MpiSession() {
        if (owned_) {
            MPI_Finalize();
        }
    }
    MpiSession(const MpiSession&) = delete;
    MpiSession& operator=(const MpiSession&) = delete;

private:
    bool owned_ = false;
};

void ensureMpi() {
    // A function-local static is constructed on the first call and destroyed at program exit; if
    // MPI_Init throws, the next call tries again.
    static MpiSession session;
}

} // namespace

// The hypre objects, kept while the grid stays the same.
struct HyprePfmgSolver::Objects {
    int nlay = 0, nrow = 0, ncol = 0;
    int dimensions = 0;
    std::array<HYPRE_Int, 3> lower{0, 0, 0};
    std::array<HYPRE_Int, 3> upper{0, 0, 0};
    HYPRE_StructGrid grid = nullptr;
    HYPRE_StructStencil stencil = nullptr;
    HYPRE_StructMatrix matrix = nullptr;
    HYPRE_StructVector b = nullptr, x = nullptr;
    HYPRE_StructSolver pcg = nullptr, pfmg = nullptr;
    std::vector<double> values;
    int iterationsAfterSetup = 0;

    Objects(MPI_Comm comm, int layers, int rows, int cols)
        : nlay(layers), nrow(rows), ncol(cols),
          dimensions(layers > 1 ? 3 : 2), upper{cols - 1, rows - 1, layers - 1} {
        HYPRE_StructGridCreate(comm, dimensions, &grid);
        HYPRE_StructGridSetExtents(grid, lower.data(), upper.data());
        HYPRE_StructGridAssemble(grid);
        // Symmetric stencil: the centre and the east, south and lower neighbours.
        HYPRE_StructStencilCreate(dimensions, dimensions + 1, &stencil);
        std::array<std::array<HYPRE_Int, 3>, 4> offsets{
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        // Only the first dimensions + 1 offsets are set, so a two-dimensional grid never gets the
        // vertical entry; being symmetric, the matrix needs no west, north or upper entries.
        for (int e = 0; e <= dimensions; ++e) {
            HYPRE_StructStencilSetElement(stencil, e, offsets[static_cast<std::size_t>(e)].data());
        }
        HYPRE_StructMatrixCreate(comm, grid, stencil, &matrix);
        HYPRE_StructMatrixSetSymmetric(matrix, 1);
        HYPRE_StructMatrixInitialize(matrix);
        HYPRE_StructVectorCreate(comm, grid, &b);
        HYPRE_StructVectorCreate(comm, grid, &x);
        HYPRE_StructVectorInitialize(b);
        HYPRE_StructVectorInitialize(x);
    }

    ~Objects() {
        destroySolver();
        HYPRE_StructVectorDestroy(x);
        HYPRE_StructVectorDestroy(b);
        HYPRE_StructMatrixDestroy(matrix);
        HYPRE_StructStencilDestroy(stencil);
        HYPRE_StructGridDestroy(grid);
    }
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    void destroySolver() {
        if (pcg) {
            HYPRE_StructPCGDestroy(pcg);
            pcg = nullptr;
        }
        if (pfmg) {
            HYPRE_StructPFMGDestroy(pfmg);
            pfmg = nullptr;
        }
    }

    // PCG tests convergence on the two-norm of the residual; PFMG runs one V-cycle with no
    // tolerance, weighted-Jacobi relaxation and non-Galerkin coarse operators. Registering PFMG's
    // set-up and solve makes PCG's own set-up build the hierarchy.
    void createSolver(MPI_Comm comm) {
        destroySolver();
        HYPRE_StructPCGCreate(comm, &pcg);
        HYPRE_StructPCGSetTwoNorm(pcg, 1);
        HYPRE_StructPFMGCreate(comm, &pfmg);
        HYPRE_StructPFMGSetMaxIter(pfmg, 1);
        HYPRE_StructPFMGSetTol(pfmg, 0.0);
        HYPRE_StructPFMGSetZeroGuess(pfmg);
        HYPRE_StructPFMGSetRelaxType(pfmg, 1);
        HYPRE_StructPFMGSetNumPreRelax(pfmg, 1);
        HYPRE_StructPFMGSetNumPostRelax(pfmg, 1);
        HYPRE_StructPFMGSetRAPType(pfmg, 1);
        HYPRE_StructPCGSetPrecond(pcg, HYPRE_StructPFMGSolve, HYPRE_StructPFMGSetup, pfmg);
    }

    void setMatrix(const StructuredSystem& system) {
        const auto entries = static_cast<std::size_t>(dimensions + 1);
        // The buffer is a member, so repeated solves on one grid reuse its memory. Values are
        // interleaved per cell in stencil order: in three dimensions cell 5 fills values[20] to
        // values[23].
        values.resize(system.cells() * entries);
        for (std::size_t c = 0; c < system.cells(); ++c) {
            double* v = values.data() + c * entries;
            v[0] = system.diagonal[c];
            v[1] = system.east[c];
            v[2] = system.south[c];
            if (entries == 4) {
                v[3] = system.down[c];
            }
        }
        std::array<HYPRE_Int, 4> indices{0, 1, 2, 3};
        HYPRE_StructMatrixSetBoxValues(matrix, lower.data(), upper.data(),
                                       static_cast<HYPRE_Int>(entries), indices.data(),
                                       values.data());
        HYPRE_StructMatrixAssemble(matrix);
    }
};

HyprePfmgSolver::HyprePfmgSolver() {
    ensureMpi();
}

HyprePfmgSolver::~HyprePfmgSolver() = default;

LinearSolveResult HyprePfmgSolver::solve(const StructuredSystem& system,
                                         const std::vector<double>& b, std::vector<double>& x,
                                         double relativeTolerance, int maxIterations) {
    if (!objects_ || objects_->nlay != system.nlay || objects_->nrow != system.nrow ||
        objects_->ncol != system.ncol) {
        objects_.reset();
        objects_ = std::make_unique<Objects>(MPI_COMM_SELF, system.nlay, system.nrow, system.ncol);
    }
    Objects& h = *objects_;
    h.setMatrix(system);
    HYPRE_StructVectorSetBoxValues(h.b, h.lower.data(), h.upper.data(),
                                   const_cast<double*>(b.data()));
    x.assign(system.cells(), 0.0);
    HYPRE_StructVectorSetBoxValues(h.x, h.lower.data(), h.upper.data(), x.data());
    HYPRE_StructVectorAssemble(h.b);
    HYPRE_StructVectorAssemble(h.x);

    // The hierarchy of an earlier matrix still preconditions well (CG stays exact, since it
    // works with the current matrix); it is rebuilt once it needs clearly more iterations.
    const bool fresh = !h.pcg;
    // Tolerance and iteration limit are set on every call, since the caller may change them, while
    // set-up is skipped for a reused solver.
    if (fresh) {
        h.createSolver(MPI_COMM_SELF);
    }
    HYPRE_StructPCGSetTol(h.pcg, relativeTolerance);
    HYPRE_StructPCGSetMaxIter(h.pcg, maxIterations);
    if (fresh) {
        HYPRE_StructPCGSetup(h.pcg, h.matrix, h.b, h.x);
    }
    HYPRE_StructPCGSolve(h.pcg, h.matrix, h.b, h.x);

    HYPRE_Int iterations = 0;
    double residual = 0.0;
    HYPRE_StructPCGGetNumIterations(h.pcg, &iterations);
    HYPRE_StructPCGGetFinalRelativeResidualNorm(h.pcg, &residual);
    HYPRE_StructVectorGetBoxValues(h.x, h.lower.data(), h.upper.data(), x.data());
    // hypre's error flags are global and sticky; clearing them here keeps flags from this solve,
    // such as non-convergence, out of later calls.
    HYPRE_ClearAllErrors();
    if (fresh) {
        h.iterationsAfterSetup = static_cast<int>(iterations);
    } else if (iterations > 2 * h.iterationsAfterSetup + 2) {
        h.destroySolver();
    }
    LinearSolveResult result;
    result.iterations = static_cast<int>(iterations);
    // Convergence is judged by the final relative residual against the requested tolerance, not by
    // hypre's flags.
    result.converged = residual <= relativeTolerance;
    return result;
}

} // namespace veldra::engine
