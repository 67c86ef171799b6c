#include "engine/hypre_pfmg_preconditioner.h"

#include <HYPRE_struct_ls.h>
#include <mpi.h>

#include <array>
#include <cstdlib>
#include <string>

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
        // Keep MPI's plugins loaded to the end: their few start-up allocations then stay
        // attributable (leak checkers can name them) instead of pointing into unloaded code.
        setenv("OMPI_MCA_mca_base_component_disable_dlclose", "1", 0);
        if (MPI_Init(nullptr, nullptr) != MPI_SUCCESS) {
            throw SolverFailure("MPI could not be started for the hypre solver");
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

// Every hypre call returns hypre's error flags. "Did not converge" is expected of a
// preconditioner that runs one cycle; any other flag is a failure, reported with hypre's own
// description. The flags are global and sticky, so they are cleared once read.
void check(HYPRE_Int flags, const char* call) {
    if (flags == 0) {
        return;
    }
    HYPRE_ClearAllErrors();
    if ((flags & ~HYPRE_ERROR_CONV) == 0) {
        return;
    }
    char description[256] = {};
    HYPRE_DescribeError(flags, description);
    throw SolverFailure(std::string("hypre failed in ") + call + ": " + description);
}

} // namespace

// The hypre objects, kept while the grid stays the same.
struct HyprePfmgPreconditioner::Objects {
    int nlay = 0, nrow = 0, ncol = 0;
    int dimensions = 0;
    std::array<HYPRE_Int, 3> lower{0, 0, 0};
    std::array<HYPRE_Int, 3> upper{0, 0, 0};
    HYPRE_StructGrid grid = nullptr;
    HYPRE_StructStencil stencil = nullptr;
    HYPRE_StructMatrix matrix = nullptr;
    HYPRE_StructVector b = nullptr, x = nullptr;
    HYPRE_StructSolver pfmg = nullptr;

    Objects(MPI_Comm comm, int layers, int rows, int cols)
        : nlay(layers), nrow(rows), ncol(cols),
          dimensions(layers > 1 ? 3 : 2), upper{cols - 1, rows - 1, layers - 1} {
        check(HYPRE_StructGridCreate(comm, dimensions, &grid), "HYPRE_StructGridCreate");
        check(HYPRE_StructGridSetExtents(grid, lower.data(), upper.data()),
              "HYPRE_StructGridSetExtents");
        check(HYPRE_StructGridAssemble(grid), "HYPRE_StructGridAssemble");
        // Symmetric stencil: the centre and the east, south and (with layers) lower neighbours.
        // A single layer is a two-dimensional grid without a vertical stencil entry.
        check(HYPRE_StructStencilCreate(dimensions, dimensions + 1, &stencil),
              "HYPRE_StructStencilCreate");
        std::array<std::array<HYPRE_Int, 3>, 4> offsets{
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        for (int e = 0; e <= dimensions; ++e) {
            check(HYPRE_StructStencilSetElement(stencil, e,
                                                offsets[static_cast<std::size_t>(e)].data()),
                  "HYPRE_StructStencilSetElement");
        }
        check(HYPRE_StructMatrixCreate(comm, grid, stencil, &matrix), "HYPRE_StructMatrixCreate");
        check(HYPRE_StructMatrixSetSymmetric(matrix, 1), "HYPRE_StructMatrixSetSymmetric");
        check(HYPRE_StructMatrixInitialize(matrix), "HYPRE_StructMatrixInitialize");
        check(HYPRE_StructVectorCreate(comm, grid, &b), "HYPRE_StructVectorCreate");
        check(HYPRE_StructVectorCreate(comm, grid, &x), "HYPRE_StructVectorCreate");
        check(HYPRE_StructVectorInitialize(b), "HYPRE_StructVectorInitialize");
        check(HYPRE_StructVectorInitialize(x), "HYPRE_StructVectorInitialize");
    }

    ~Objects() {
        destroyHierarchy();
        HYPRE_StructVectorDestroy(x);
        HYPRE_StructVectorDestroy(b);
        HYPRE_StructMatrixDestroy(matrix);
        HYPRE_StructStencilDestroy(stencil);
        HYPRE_StructGridDestroy(grid);
        HYPRE_ClearAllErrors();
    }
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    bool fits(const StructuredSystem& system) const {
        return nlay == system.nlay && nrow == system.nrow && ncol == system.ncol;
    }

    void destroyHierarchy() {
        if (pfmg) {
            HYPRE_StructPFMGDestroy(pfmg);
            pfmg = nullptr;
        }
    }

    // One V-cycle from a zero guess, one weighted-Jacobi sweep before and after each coarse
    // correction (symmetric, so CG may use it), the cheap non-Galerkin coarse operators.
    void buildHierarchy(MPI_Comm comm) {
        destroyHierarchy();
        check(HYPRE_StructPFMGCreate(comm, &pfmg), "HYPRE_StructPFMGCreate");
        check(HYPRE_StructPFMGSetMaxIter(pfmg, 1), "HYPRE_StructPFMGSetMaxIter");
        check(HYPRE_StructPFMGSetTol(pfmg, 0.0), "HYPRE_StructPFMGSetTol");
        check(HYPRE_StructPFMGSetZeroGuess(pfmg), "HYPRE_StructPFMGSetZeroGuess");
        check(HYPRE_StructPFMGSetRelaxType(pfmg, 1), "HYPRE_StructPFMGSetRelaxType");
        check(HYPRE_StructPFMGSetNumPreRelax(pfmg, 1), "HYPRE_StructPFMGSetNumPreRelax");
        check(HYPRE_StructPFMGSetNumPostRelax(pfmg, 1), "HYPRE_StructPFMGSetNumPostRelax");
        check(HYPRE_StructPFMGSetRAPType(pfmg, 1), "HYPRE_StructPFMGSetRAPType");
        check(HYPRE_StructPFMGSetup(pfmg, matrix, b, x), "HYPRE_StructPFMGSetup");
    }

    // Copies the system one stencil entry at a time straight from its arrays (hypre orders box
    // values with the column fastest, as the system does), so no interleaved copy is needed.
    void setMatrix(const StructuredSystem& system) {
        const std::array<const std::vector<double>*, 4> entries{&system.diagonal, &system.east,
                                                                &system.south, &system.down};
        for (HYPRE_Int e = 0; e <= dimensions; ++e) {
            check(HYPRE_StructMatrixSetBoxValues(
                      matrix, lower.data(), upper.data(), 1, &e,
                      const_cast<double*>(entries[static_cast<std::size_t>(e)]->data())),
                  "HYPRE_StructMatrixSetBoxValues");
        }
        check(HYPRE_StructMatrixAssemble(matrix), "HYPRE_StructMatrixAssemble");
    }
};

HyprePfmgPreconditioner::HyprePfmgPreconditioner() {
    ensureMpi();
}

HyprePfmgPreconditioner::~HyprePfmgPreconditioner() = default;

void HyprePfmgPreconditioner::prepare(const StructuredSystem& system, bool rebuild) {
    if (!objects_ || !objects_->fits(system)) {
        objects_.reset();
        objects_ = std::make_unique<Objects>(MPI_COMM_SELF, system.nlay, system.nrow, system.ncol);
        rebuild = true;
    }
    // The finest level always relaxes with the current matrix; the coarse levels keep the
    // operators of the last set-up until a rebuild.
    objects_->setMatrix(system);
    if (rebuild || !objects_->pfmg) {
        objects_->buildHierarchy(MPI_COMM_SELF);
    }
}

void HyprePfmgPreconditioner::apply(const std::vector<double>& r, std::vector<double>& z) {
    Objects& h = *objects_;
    check(HYPRE_StructVectorSetBoxValues(h.b, h.lower.data(), h.upper.data(),
                                         const_cast<double*>(r.data())),
          "HYPRE_StructVectorSetBoxValues");
    check(HYPRE_StructPFMGSolve(h.pfmg, h.matrix, h.b, h.x), "HYPRE_StructPFMGSolve");
    check(HYPRE_StructVectorGetBoxValues(h.x, h.lower.data(), h.upper.data(), z.data()),
          "HYPRE_StructVectorGetBoxValues");
}

} // namespace veldra::engine
