#include "engine/linear/hypre_struct_cg.h"

#include "engine/linear/mpi_session.h"

#include <HYPRE_struct_ls.h>
#include <_hypre_struct_mv.h>
#include <mpi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace veldra::engine {

namespace {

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

// The first model row of process `rank`'s block of rows.
int firstRow(int rank, int processes, int nrow) {
    return static_cast<int>(static_cast<long long>(rank) * nrow / processes);
}

} // namespace

// The hypre objects, kept while the grid stays the same, and where this process's rows lie.
struct HypreStructCg::Objects {
    int nlay = 0, nrow = 0, ncol = 0;
    int dimensions = 0;
    MpiPlace place;
    int rowBegin = 0, rowEnd = 0; // this process's rows
    HYPRE_StructGrid grid = nullptr;
    HYPRE_StructStencil stencil = nullptr;
    HYPRE_StructMatrix matrix = nullptr;
    // CG's residual, preconditioned residual, search direction and solution. A p goes into z,
    // which is not needed again until the next preconditioning: one vector fewer.
    HYPRE_StructVector r = nullptr, z = nullptr, p = nullptr, x = nullptr;
    HYPRE_StructSolver pfmg = nullptr;
    // Where the values of model row i of layer k start in a vector's data (all vectors share
    // one layout): rowStride apart, layerStride apart.
    std::ptrdiff_t firstValue = 0, rowStride = 0, layerStride = 0;

    Objects(int layers, int rows, int cols)
        : nlay(layers), nrow(rows), ncol(cols), dimensions(layers > 1 ? 3 : 2), place(startMpi()),
          rowBegin(firstRow(place.rank, place.size, rows)),
          rowEnd(firstRow(place.rank + 1, place.size, rows)) {
        const MPI_Comm comm = MPI_COMM_WORLD;
        check(HYPRE_StructGridCreate(comm, dimensions, &grid), "HYPRE_StructGridCreate");
        if (rowEnd > rowBegin) {
            std::array<HYPRE_Int, 3> lower{0, rowBegin, 0};
            std::array<HYPRE_Int, 3> upper{ncol - 1, rowEnd - 1, nlay - 1};
            check(HYPRE_StructGridSetExtents(grid, lower.data(), upper.data()),
                  "HYPRE_StructGridSetExtents");
        }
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
        for (HYPRE_StructVector* v : {&r, &z, &p, &x}) {
            check(HYPRE_StructVectorCreate(comm, grid, v), "HYPRE_StructVectorCreate");
            check(HYPRE_StructVectorInitialize(*v), "HYPRE_StructVectorInitialize");
        }
        findLayout();
    }

    ~Objects() {
        destroyHierarchy();
        for (HYPRE_StructVector v : {x, p, z, r}) {
            HYPRE_StructVectorDestroy(v);
        }
        HYPRE_StructMatrixDestroy(matrix);
        HYPRE_StructStencilDestroy(stencil);
        HYPRE_StructGridDestroy(grid);
        HYPRE_ClearAllErrors();
    }
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    // The vectors' data box is this process's box grown by the ghost cells on every side.
    void findLayout() {
        if (rowEnd <= rowBegin) {
            return;
        }
        auto* vector = reinterpret_cast<hypre_StructVector*>(r);
        hypre_Box* box = hypre_BoxArrayBox(hypre_StructVectorDataSpace(vector), 0);
        const std::ptrdiff_t columns = hypre_BoxSizeD(box, 0);
        const std::ptrdiff_t rows = hypre_BoxSizeD(box, 1);
        const std::ptrdiff_t k0 = dimensions == 3 ? hypre_BoxIMinD(box, 2) : 0;
        rowStride = columns;
        layerStride = columns * rows;
        firstValue = -k0 * layerStride + (rowBegin - hypre_BoxIMinD(box, 1)) * rowStride -
                     hypre_BoxIMinD(box, 0);
    }

    double* row(HYPRE_StructVector v, int k, int i) const {
        auto* vector = reinterpret_cast<hypre_StructVector*>(v);
        return hypre_StructVectorBoxData(vector, 0) + firstValue + k * layerStride +
               (i - rowBegin) * rowStride;
    }

    // Calls f(row of a, row of b, ncol) for each of this process's model rows.
    template <class F> void forEachRow(HYPRE_StructVector a, HYPRE_StructVector b, F&& f) const {
        for (int k = 0; k < nlay; ++k) {
            for (int i = rowBegin; i < rowEnd; ++i) {
                f(row(a, k, i), row(b, k, i), ncol);
            }
        }
    }

    void destroyHierarchy() {
        if (pfmg) {
            HYPRE_StructPFMGDestroy(pfmg);
            pfmg = nullptr;
        }
    }

    // One V-cycle from a zero guess, one red-black Gauss-Seidel sweep before each coarse
    // correction and one in the opposite order after it (symmetric, so CG may use it; unlike
    // Jacobi it needs no extra vector on each level), the cheap non-Galerkin coarse operators.
    void buildHierarchy() {
        destroyHierarchy();
        check(HYPRE_StructPFMGCreate(MPI_COMM_WORLD, &pfmg), "HYPRE_StructPFMGCreate");
        check(HYPRE_StructPFMGSetMaxIter(pfmg, 1), "HYPRE_StructPFMGSetMaxIter");
        check(HYPRE_StructPFMGSetTol(pfmg, 0.0), "HYPRE_StructPFMGSetTol");
        check(HYPRE_StructPFMGSetZeroGuess(pfmg), "HYPRE_StructPFMGSetZeroGuess");
        check(HYPRE_StructPFMGSetRelaxType(pfmg, 2), "HYPRE_StructPFMGSetRelaxType");
        check(HYPRE_StructPFMGSetNumPreRelax(pfmg, 1), "HYPRE_StructPFMGSetNumPreRelax");
        check(HYPRE_StructPFMGSetNumPostRelax(pfmg, 1), "HYPRE_StructPFMGSetNumPostRelax");
        check(HYPRE_StructPFMGSetRAPType(pfmg, 1), "HYPRE_StructPFMGSetRAPType");
        check(HYPRE_StructPFMGSetup(pfmg, matrix, r, z), "HYPRE_StructPFMGSetup");
    }

    // Hands hypre the part of `rows` that lies in this process's block, one stencil entry at a
    // time straight from the caller's arrays (hypre orders box values with the column fastest,
    // as the system does).
    void setRows(const SystemRows& rows) {
        const int begin = std::max(rows.firstRow, rowBegin);
        const int end = std::min(rows.firstRow + rows.rows, rowEnd);
        if (begin >= end) {
            return;
        }
        std::array<HYPRE_Int, 3> lower{0, begin, rows.layer};
        std::array<HYPRE_Int, 3> upper{ncol - 1, end - 1, rows.layer};
        const std::size_t skip = static_cast<std::size_t>(begin - rows.firstRow) * ncol;
        const std::array<const double*, 4> entries{rows.diagonal, rows.east, rows.south, rows.down};
        for (HYPRE_Int e = 0; e <= dimensions; ++e) {
            double* values = const_cast<double*>(entries[static_cast<std::size_t>(e)] + skip);
            check(HYPRE_StructMatrixSetBoxValues(matrix, lower.data(), upper.data(), 1, &e, values),
                  "HYPRE_StructMatrixSetBoxValues");
        }
        check(HYPRE_StructVectorSetBoxValues(r, lower.data(), upper.data(),
                                             const_cast<double*>(rows.rhs + skip)),
              "HYPRE_StructVectorSetBoxValues");
    }

    void startFromZero() {
        check(hypre_StructVectorSetConstantValues(reinterpret_cast<hypre_StructVector*>(x), 0.0),
              "hypre_StructVectorSetConstantValues");
        check(hypre_StructVectorSetConstantValues(reinterpret_cast<hypre_StructVector*>(p), 0.0),
              "hypre_StructVectorSetConstantValues");
    }

    // The whole solution on every process: with one process straight from hypre's rows, with
    // several each layer gathered from all of them.
    void visitSolution(const SolutionVisitor& visit) const {
        const std::size_t layerCells = static_cast<std::size_t>(nrow) * ncol;
        if (place.size == 1) {
            for (int k = 0; k < nlay; ++k) {
                for (int i = rowBegin; i < rowEnd; ++i) {
                    visit(static_cast<std::size_t>(k) * layerCells +
                              static_cast<std::size_t>(i) * ncol,
                          row(x, k, i), static_cast<std::size_t>(ncol));
                }
            }
            return;
        }
        std::vector<int> counts(static_cast<std::size_t>(place.size));
        std::vector<int> starts(static_cast<std::size_t>(place.size));
        for (int rank = 0; rank < place.size; ++rank) {
            const int begin = firstRow(rank, place.size, nrow);
            counts[static_cast<std::size_t>(rank)] =
                (firstRow(rank + 1, place.size, nrow) - begin) * ncol;
            starts[static_cast<std::size_t>(rank)] = begin * ncol;
        }
        std::vector<double> layer(layerCells);
        for (int k = 0; k < nlay; ++k) {
            for (int i = rowBegin; i < rowEnd; ++i) {
                const double* values = row(x, k, i);
                std::copy(values, values + ncol,
                          layer.begin() + static_cast<std::ptrdiff_t>(i) * ncol);
            }
            MPI_Allgatherv(MPI_IN_PLACE, 0, MPI_DATATYPE_NULL, layer.data(), counts.data(),
                           starts.data(), MPI_DOUBLE, MPI_COMM_WORLD);
            visit(static_cast<std::size_t>(k) * layerCells, layer.data(), layerCells);
        }
    }

    double dot(HYPRE_StructVector a, HYPRE_StructVector b) const {
        return hypre_StructInnerProd(reinterpret_cast<hypre_StructVector*>(a),
                                     reinterpret_cast<hypre_StructVector*>(b));
    }
};

HypreStructCg::HypreStructCg() {
    startMpi();
}

HypreStructCg::~HypreStructCg() = default;

std::string HypreStructCg::name() const {
    const int processes = startMpi().size;
    std::string text = "conjugate gradients, hypre structured multigrid (PFMG)";
    if (processes > 1) {
        text += ", " + std::to_string(processes) + " MPI processes";
    }
    return text;
}

void HypreStructCg::begin(int nlay, int nrow, int ncol) {
    failure_.clear();
    gridChanged_ = false;
    try {
        if (!objects_ || objects_->nlay != nlay || objects_->nrow != nrow ||
            objects_->ncol != ncol) {
            objects_.reset();
            objects_ = std::make_unique<Objects>(nlay, nrow, ncol);
            gridChanged_ = true;
        }
    } catch (const SolverFailure& failure) {
        objects_.reset();
        failure_ = failure.what();
    }
}

void HypreStructCg::setRows(const SystemRows& rows) {
    if (!failure_.empty() || !objects_) {
        return;
    }
    try {
        objects_->setRows(rows);
    } catch (const SolverFailure& failure) {
        failure_ = failure.what();
    }
}

LinearSolveResult HypreStructCg::solveRows(const InnerClosure& closure, bool activeCellsChanged) {
    LinearSolveResult result;
    if (!failure_.empty() || !objects_) {
        objects_.reset();
        result.failure = failure_.empty() ? "the system was not handed over" : failure_;
        return result;
    }
    try {
        const bool setup =
            preconditionerNeedsSetup(objects_->pfmg != nullptr, activeCellsChanged || gridChanged_,
                                     lastIterations_, iterationsAfterSetup_);
        check(HYPRE_StructMatrixAssemble(objects_->matrix), "HYPRE_StructMatrixAssemble");
        // The finest level always relaxes with the current matrix; the coarse levels keep the
        // operators of the last set-up until a rebuild.
        if (setup) {
            objects_->buildHierarchy();
        }
        objects_->startFromZero();
        result = iterate(closure);
        lastIterations_ = result.iterations;
        if (setup) {
            iterationsAfterSetup_ = result.iterations;
        }
    } catch (const SolverFailure& failure) {
        objects_.reset();
        result.failure = failure.what();
    }
    return result;
}

std::pair<int, int> HypreStructCg::heldRows(int nrow) const {
    const MpiPlace place = startMpi();
    return {firstRow(place.rank, place.size, nrow), firstRow(place.rank + 1, place.size, nrow)};
}

double HypreStructCg::largestEverywhere(double value) const {
    if (startMpi().size == 1) {
        return value;
    }
    // The largest positive value, the largest negative one's magnitude, and whether one is not
    // finite (the maximum of NaN is unreliable).
    std::array<double, 3> parts{std::fmax(value, 0.0), std::fmax(-value, 0.0),
                                std::isfinite(value) ? 0.0 : 1.0};
    MPI_Allreduce(MPI_IN_PLACE, parts.data(), 3, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
    if (parts[2] != 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return parts[0] >= parts[1] ? parts[0] : -parts[1];
}

void HypreStructCg::visitSolution(const SolutionVisitor& visit) const {
    if (objects_) {
        objects_->visitSolution(visit);
    }
}

namespace {

// The largest of each of the values over all processes.
template <std::size_t N> std::array<double, N> largestOverProcesses(std::array<double, N> values) {
    MPI_Allreduce(MPI_IN_PLACE, values.data(), static_cast<int>(N), MPI_DOUBLE, MPI_MAX,
                  MPI_COMM_WORLD);
    return values;
}

} // namespace

// Preconditioned conjugate gradients from x = 0 with the closure of PreconditionedCg. Sums and
// maxima are taken over all processes, so every process makes the same decisions.
LinearSolveResult HypreStructCg::iterate(const InnerClosure& closure) {
    Objects& h = *objects_;
    LinearSolveResult result;
    // A value that is not finite is flagged on its own: the maximum of NaN is unreliable.
    double largest = 0.0;
    double notFinite = 0.0;
    h.forEachRow(h.r, h.r, [&](const double* r, const double*, int n) {
        const double rowLargest = largestMagnitude(r, static_cast<std::size_t>(n));
        if (std::isnan(rowLargest)) {
            notFinite = 1.0;
        } else {
            largest = std::max(largest, rowLargest);
        }
    });
    const auto start = largestOverProcesses<2>({largest, notFinite});
    CgIterations iterations(result, closure);
    if (iterations.finishedAtStart(start[0], start[1] == 0.0)) {
        return result;
    }
    double rzPrevious = 0.0;
    for (int iteration = 1; iteration <= closure.maxIterations; ++iteration) {
        check(HYPRE_StructPFMGSolve(h.pfmg, h.matrix, h.r, h.z), "HYPRE_StructPFMGSolve");
        const double rz = h.dot(h.r, h.z);
        if (!iterations.acceptSearch(rz, iteration)) {
            return result;
        }
        const double beta = iteration == 1 ? 0.0 : rz / rzPrevious;
        rzPrevious = rz;
        h.forEachRow(h.p, h.z, [&](double* p, const double* z, int n) {
            for (int j = 0; j < n; ++j) {
                p[j] = z[j] + beta * p[j];
            }
        });
        HYPRE_StructVector q = h.z;
        check(HYPRE_StructMatrixMatvec(1.0, h.matrix, h.p, 0.0, q), "HYPRE_StructMatrixMatvec");
        const double pq = h.dot(h.p, q);
        if (!iterations.acceptCurvature(pq, iteration)) {
            return result;
        }
        CgUpdate update;
        for (int k = 0; k < h.nlay; ++k) {
            for (int i = h.rowBegin; i < h.rowEnd; ++i) {
                update.add(rz / pq, h.row(h.p, k, i), h.row(q, k, i), h.row(h.x, k, i),
                           h.row(h.r, k, i), static_cast<std::size_t>(h.ncol));
            }
        }
        const auto largestAll = largestOverProcesses<3>(
            {update.largestChange, update.largestResidual, update.finite() ? 0.0 : 1.0});
        if (iterations.finish(iteration, largestAll[0], largestAll[1], largestAll[2] == 0.0)) {
            return result;
        }
    }
    return result;
}

} // namespace veldra::engine
