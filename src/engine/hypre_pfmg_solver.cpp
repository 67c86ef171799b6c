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
        if (initialised) {
            return;
        }
        setenv("OMPI_MCA_ess_singleton_isolated", "1", 0);
        setenv("OMPI_MCA_btl", "self", 0);
        setenv("OMPI_MCA_pml", "ob1", 0);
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
    static MpiSession session;
}

// RAII holders for the hypre objects of one solve.
struct StructObjects {
    HYPRE_StructGrid grid = nullptr;
    HYPRE_StructStencil stencil = nullptr;
    HYPRE_StructMatrix matrix = nullptr;
    HYPRE_StructVector b = nullptr, x = nullptr;
    HYPRE_StructSolver pcg = nullptr, pfmg = nullptr;

    ~StructObjects() {
        if (pcg) {
            HYPRE_StructPCGDestroy(pcg);
        }
        if (pfmg) {
            HYPRE_StructPFMGDestroy(pfmg);
        }
        if (x) {
            HYPRE_StructVectorDestroy(x);
        }
        if (b) {
            HYPRE_StructVectorDestroy(b);
        }
        if (matrix) {
            HYPRE_StructMatrixDestroy(matrix);
        }
        if (stencil) {
            HYPRE_StructStencilDestroy(stencil);
        }
        if (grid) {
            HYPRE_StructGridDestroy(grid);
        }
    }
};

} // namespace

HyprePfmgSolver::HyprePfmgSolver() {
    ensureMpi();
}

LinearSolveResult HyprePfmgSolver::solve(const StructuredSystem& system,
                                         const std::vector<double>& b, std::vector<double>& x,
                                         double relativeTolerance, int maxIterations) {
    const int dimensions = system.nlay > 1 ? 3 : 2;
    const auto cells = system.cells();
    std::array<HYPRE_Int, 3> lower{0, 0, 0};
    std::array<HYPRE_Int, 3> upper{system.ncol - 1, system.nrow - 1, system.nlay - 1};
    StructObjects h;
    HYPRE_StructGridCreate(MPI_COMM_SELF, dimensions, &h.grid);
    HYPRE_StructGridSetExtents(h.grid, lower.data(), upper.data());
    HYPRE_StructGridAssemble(h.grid);

    // Symmetric stencil: the centre and the east, south and lower neighbours.
    const int entries = dimensions + 1;
    HYPRE_StructStencilCreate(dimensions, entries, &h.stencil);
    std::array<std::array<HYPRE_Int, 3>, 4> offsets{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int e = 0; e < entries; ++e) {
        HYPRE_StructStencilSetElement(h.stencil, e, offsets[static_cast<std::size_t>(e)].data());
    }
    HYPRE_StructMatrixCreate(MPI_COMM_SELF, h.grid, h.stencil, &h.matrix);
    HYPRE_StructMatrixSetSymmetric(h.matrix, 1);
    HYPRE_StructMatrixInitialize(h.matrix);
    {
        std::vector<double> values(cells * static_cast<std::size_t>(entries));
        for (std::size_t c = 0; c < cells; ++c) {
            double* v = values.data() + c * static_cast<std::size_t>(entries);
            v[0] = system.diagonal[c];
            v[1] = system.east[c];
            v[2] = system.south[c];
            if (entries == 4) {
                v[3] = system.down[c];
            }
        }
        std::array<HYPRE_Int, 4> indices{0, 1, 2, 3};
        HYPRE_StructMatrixSetBoxValues(h.matrix, lower.data(), upper.data(), entries,
                                       indices.data(), values.data());
    }
    HYPRE_StructMatrixAssemble(h.matrix);

    HYPRE_StructVectorCreate(MPI_COMM_SELF, h.grid, &h.b);
    HYPRE_StructVectorCreate(MPI_COMM_SELF, h.grid, &h.x);
    HYPRE_StructVectorInitialize(h.b);
    HYPRE_StructVectorInitialize(h.x);
    HYPRE_StructVectorSetBoxValues(h.b, lower.data(), upper.data(), const_cast<double*>(b.data()));
    x.assign(cells, 0.0);
    HYPRE_StructVectorSetBoxValues(h.x, lower.data(), upper.data(), x.data());
    HYPRE_StructVectorAssemble(h.b);
    HYPRE_StructVectorAssemble(h.x);

    HYPRE_StructPCGCreate(MPI_COMM_SELF, &h.pcg);
    HYPRE_StructPCGSetTol(h.pcg, relativeTolerance);
    HYPRE_StructPCGSetMaxIter(h.pcg, maxIterations);
    HYPRE_StructPCGSetTwoNorm(h.pcg, 1);
    HYPRE_StructPFMGCreate(MPI_COMM_SELF, &h.pfmg);
    HYPRE_StructPFMGSetMaxIter(h.pfmg, 1);
    HYPRE_StructPFMGSetTol(h.pfmg, 0.0);
    HYPRE_StructPFMGSetZeroGuess(h.pfmg);
    HYPRE_StructPFMGSetRelaxType(h.pfmg, 1);
    HYPRE_StructPFMGSetNumPreRelax(h.pfmg, 1);
    HYPRE_StructPFMGSetNumPostRelax(h.pfmg, 1);
    HYPRE_StructPFMGSetRAPType(h.pfmg, 1);
    HYPRE_StructPCGSetPrecond(h.pcg, HYPRE_StructPFMGSolve, HYPRE_StructPFMGSetup, h.pfmg);
    HYPRE_StructPCGSetup(h.pcg, h.matrix, h.b, h.x);
    HYPRE_StructPCGSolve(h.pcg, h.matrix, h.b, h.x);

    HYPRE_Int iterations = 0;
    double residual = 0.0;
    HYPRE_StructPCGGetNumIterations(h.pcg, &iterations);
    HYPRE_StructPCGGetFinalRelativeResidualNorm(h.pcg, &residual);
    HYPRE_StructVectorGetBoxValues(h.x, lower.data(), upper.data(), x.data());
    HYPRE_ClearAllErrors();
    LinearSolveResult result;
    result.iterations = static_cast<int>(iterations);
    result.converged = residual <= relativeTolerance;
    return result;
}

} // namespace veldra::engine
