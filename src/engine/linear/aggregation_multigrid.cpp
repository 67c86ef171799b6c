#include "engine/linear/aggregation_multigrid.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace veldra::engine {

void FineSystem::resize(int layers, int rows, int cols) {
    nlay = layers;
    nrow = rows;
    ncol = cols;
    const std::size_t n = static_cast<std::size_t>(layers) * rows * cols;
    diagonal.assign(n, 0.0);
    east.assign(n, 0.0F);
    south.assign(n, 0.0F);
    down.assign(layers > 1 ? n : 0, 0.0F);
}

namespace {

// Aggregation's piecewise constant corrections are too weak: each is scaled by 1.5, and each
// coarse level is visited twice from the next finer one (a W-cycle). Both keep the cycle
// symmetric positive definite: with the smoother convergent in the energy norm, one visit
// contracts the error there by at most 1 as long as the scaled coarse correction does (a
// coarse solve B_c with B_c A_c between 0 and 1, scaled by less than 2), so its B A lies
// between 0 and 2, and two visits, B A (2 - B A), bring it back between 0 and 1 for the level
// above. A plain V-cycle took eight times the iterations on a 1000 x 1000 model (173 against
// 20 over its five outer iterations).
constexpr int coarseVisits = 2;
constexpr float overCorrection = 1.5F;

// A level of the hierarchy as the smoother and the transfers see it: the matrix (diagonal of
// type D), the right-hand side (B) and the approximation being improved (X).
template <class D, class B, class X> struct GridView {
    // Coarse levels compute in single precision, the finest in double.
    using Real = std::conditional_t<std::is_same_v<D, float>, float, double>;
    int nlay, nrow, ncol;
    const D* diagonal;
    const float *east, *south, *down; // down null for a single layer
    const B* b;
    X* x;

    std::size_t layerCells() const { return static_cast<std::size_t>(nrow) * ncol; }

    // Σ a x over the neighbours of cell c (row i, column j) in its own layer.
    double horizontalSum(std::size_t c, int i, int j) const {
        const std::size_t n = static_cast<std::size_t>(ncol);
        double sum = 0.0;
        if (j > 0) {
            sum += double(east[c - 1]) * x[c - 1];
        }
        if (j + 1 < ncol) {
            sum += double(east[c]) * x[c + 1];
        }
        if (i > 0) {
            sum += double(south[c - n]) * x[c - n];
        }
        if (i + 1 < nrow) {
            sum += double(south[c]) * x[c + n];
        }
        return sum;
    }

    // b - A x at cell c of layer k.
    double residual(std::size_t c, int k, int i, int j) const {
        double ax = double(diagonal[c]) * x[c] + horizontalSum(c, i, j);
        if (down) {
            const std::size_t layer = layerCells();
            if (k > 0) {
                ax += double(down[c - layer]) * x[c - layer];
            }
            if (k + 1 < nlay) {
                ax += double(down[c]) * x[c + layer];
            }
        }
        return double(b[c]) - ax;
    }

    // Gauss-Seidel on the cells of row i of a single layer whose column has parity `first`:
    // none of them depends on another, so the loop runs at the processor's throughput.
    void relaxRow(int i, int first) {
        const std::size_t n = static_cast<std::size_t>(ncol);
        const std::size_t r0 = static_cast<std::size_t>(i) * n;
        const D* d = diagonal + r0;
        const float* e = east + r0;
        const B* rhs = b + r0;
        X* xr = x + r0;
        const float* northCoupling = i > 0 ? south + r0 - n : nullptr;
        const X* north = i > 0 ? xr - n : nullptr;
        const float* southCoupling = i + 1 < nrow ? south + r0 : nullptr;
        const X* southRow = i + 1 < nrow ? xr + n : nullptr;
        for (int j = first; j < ncol; j += 2) {
            Real sum = 0;
            if (j > 0) {
                sum += Real(e[j - 1]) * Real(xr[j - 1]);
            }
            if (j + 1 < ncol) {
                sum += Real(e[j]) * Real(xr[j + 1]);
            }
            if (north) {
                sum += Real(northCoupling[j]) * Real(north[j]);
            }
            if (southRow) {
                sum += Real(southCoupling[j]) * Real(southRow[j]);
            }
            xr[j] = static_cast<X>((Real(rhs[j]) - sum) / Real(d[j]));
        }
    }

    // Block Gauss-Seidel on the columns of row i whose column has parity `first`: each column's
    // cells solved together with the Thomas algorithm, the neighbouring columns' values as they
    // are. The columns are independent, so the elimination runs layer by layer along the row.
    void relaxColumns(int i, int first, std::vector<double>& work) {
        const std::size_t layer = layerCells();
        const std::size_t n = static_cast<std::size_t>(ncol);
        work.resize(2 * n * static_cast<std::size_t>(nlay));
        double* upper = work.data(); // per layer and column: eliminated coupling to the cell below
        double* value = work.data() + n * nlay; // eliminated right-hand side, then the solution
        const std::size_t rowStart = static_cast<std::size_t>(i) * n;
        for (int k = 0; k < nlay; ++k) {
            const std::size_t c0 = static_cast<std::size_t>(k) * layer + rowStart;
            double* u = upper + static_cast<std::size_t>(k) * n;
            double* v = value + static_cast<std::size_t>(k) * n;
            const double* uAbove = k > 0 ? u - n : nullptr;
            const double* vAbove = k > 0 ? v - n : nullptr;
            const bool below = k + 1 < nlay;
            for (int j = first; j < ncol; j += 2) {
                const std::size_t c = c0 + static_cast<std::size_t>(j);
                double pivot = double(diagonal[c]);
                double rhs = double(b[c]) - horizontalSum(c, i, j);
                if (uAbove) {
                    const double above = double(down[c - layer]);
                    pivot -= above * uAbove[j];
                    rhs -= above * vAbove[j];
                }
                const double inverse = 1.0 / pivot;
                u[j] = below ? double(down[c]) * inverse : 0.0;
                v[j] = rhs * inverse;
            }
        }
        for (int k = nlay - 1; k >= 0; --k) {
            const std::size_t c0 = static_cast<std::size_t>(k) * layer + rowStart;
            double* v = value + static_cast<std::size_t>(k) * n;
            const double* u = upper + static_cast<std::size_t>(k) * n;
            const double* vBelow = k + 1 < nlay ? v + n : nullptr;
            for (int j = first; j < ncol; j += 2) {
                if (vBelow) {
                    v[j] -= u[j] * vBelow[j];
                }
                x[c0 + static_cast<std::size_t>(j)] = static_cast<X>(v[j]);
            }
        }
    }

    // One red-black Gauss-Seidel sweep over the columns: those with i + j even, then the others
    // (forward), or the other way round (backward, so that a backward sweep after a forward one
    // is symmetric).
    void sweep(bool forward, std::vector<double>& work) {
        for (int pass = 0; pass < 2; ++pass) {
            const int colour = forward ? pass : 1 - pass;
            for (int i = 0; i < nrow; ++i) {
                const int first = (i + colour) % 2;
                if (down) {
                    relaxColumns(i, first, work);
                } else {
                    relaxRow(i, first);
                }
            }
        }
    }

    // Adds the residual of each coupled cell to its aggregate's right-hand side on `coarse`
    // (which starts from zero).
    template <class Coarse>
    void restrictResidual(const std::vector<std::uint8_t>& coupled, Coarse& coarse) const {
        std::fill(coarse.b.begin(), coarse.b.end(), 0.0F);
        std::fill(coarse.x.begin(), coarse.x.end(), 0.0F);
        std::size_t c = 0;
        for (int k = 0; k < nlay; ++k) {
            for (int i = 0; i < nrow; ++i) {
                float* row = coarse.b.data() + coarse.index(k, i / 2, 0);
                for (int j = 0; j < ncol; ++j, ++c) {
                    if (coupled[c]) {
                        row[j / 2] += static_cast<float>(residual(c, k, i, j));
                    }
                }
            }
        }
    }

    // Adds the aggregates' corrections to the coupled cells.
    template <class Coarse>
    void prolongCorrection(const std::vector<std::uint8_t>& coupled, const Coarse& coarse) {
        std::size_t c = 0;
        for (int k = 0; k < nlay; ++k) {
            for (int i = 0; i < nrow; ++i) {
                const float* row = coarse.x.data() + coarse.index(k, i / 2, 0);
                for (int j = 0; j < ncol; ++j, ++c) {
                    if (coupled[c]) {
                        x[c] = static_cast<X>(x[c] + overCorrection * row[j / 2]);
                    }
                }
            }
        }
    }
};

// The couplings of a system to the layer below, null for a single layer.
template <class System> const float* lowerCouplings(const System& system) {
    return system.down.empty() ? nullptr : system.down.data();
}

// Whether each cell of `system` (FineSystem or a coarse level) has a coupling to any neighbour.
template <class System> std::vector<std::uint8_t> couplingsOf(const System& system) {
    const int nrow = system.nrow;
    const int ncol = system.ncol;
    const float* east = system.east.data();
    const float* south = system.south.data();
    const float* down = lowerCouplings(system);
    const std::size_t layer = static_cast<std::size_t>(nrow) * ncol;
    const std::size_t n = layer * static_cast<std::size_t>(system.nlay);
    std::vector<std::uint8_t> coupled(n, 0);
    const auto mark = [&](std::size_t a, std::size_t b, float coupling) {
        if (coupling != 0.0F) {
            coupled[a] = 1;
            coupled[b] = 1;
        }
    };
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t inLayer = c % layer;
        if (static_cast<int>(inLayer % ncol) + 1 < ncol) {
            mark(c, c + 1, east[c]);
        }
        if (static_cast<int>(inLayer / ncol) + 1 < nrow) {
            mark(c, c + ncol, south[c]);
        }
        if (down && c + layer < n) {
            mark(c, c + layer, down[c]);
        }
    }
    return coupled;
}

// The coarse operator of joining 2 x 2 cells of each layer: the couplings between aggregates are
// the sums of the couplings between their cells, and each diagonal is the sum of its cells'
// leakage (the diagonal less the couplings: storage and connections to constant heads) plus its
// own couplings. Built that way the diagonal never comes from a difference of large numbers.
template <class System, class Level>
void buildCoarse(const System& fine, std::vector<std::uint8_t>& coupled, Level& coarse) {
    const int nlay = fine.nlay;
    const int nrow = fine.nrow;
    const int ncol = fine.ncol;
    const auto* diagonal = fine.diagonal.data();
    const float* east = fine.east.data();
    const float* south = fine.south.data();
    const float* down = lowerCouplings(fine);
    coarse.nlay = nlay;
    coarse.nrow = (nrow + 1) / 2;
    coarse.ncol = (ncol + 1) / 2;
    const std::size_t layer = static_cast<std::size_t>(nrow) * ncol;
    const std::size_t n = coarse.index(nlay, 0, 0);
    std::vector<double> leakage(n, 0.0);
    coarse.east.assign(n, 0.0F);
    coarse.south.assign(n, 0.0F);
    coarse.down.assign(down ? n : 0, 0.0F);
    std::size_t c = 0;
    for (int k = 0; k < nlay; ++k) {
        for (int i = 0; i < nrow; ++i) {
            for (int j = 0; j < ncol; ++j, ++c) {
                if (!coupled[c]) {
                    continue;
                }
                const std::size_t a = coarse.index(k, i / 2, j / 2);
                double couplings = 0.0;
                if (j > 0) {
                    couplings -= east[c - 1];
                }
                if (j + 1 < ncol) {
                    couplings -= east[c];
                    if ((j + 1) / 2 != j / 2) {
                        coarse.east[a] += east[c];
                    }
                }
                if (i > 0) {
                    couplings -= south[c - ncol];
                }
                if (i + 1 < nrow) {
                    couplings -= south[c];
                    if ((i + 1) / 2 != i / 2) {
                        coarse.south[a] += south[c];
                    }
                }
                if (down) {
                    if (k > 0) {
                        couplings -= down[c - layer];
                    }
                    if (k + 1 < nlay) {
                        couplings -= down[c];
                        coarse.down[a] += down[c];
                    }
                }
                leakage[a] += std::max(0.0, double(diagonal[c]) - couplings);
            }
        }
    }
    coarse.diagonal.assign(n, 0.0F);
    for (std::size_t a = 0; a < n; ++a) {
        coarse.diagonal[a] = static_cast<float>(leakage[a]);
    }
    const std::size_t coarseLayer = static_cast<std::size_t>(coarse.nrow) * coarse.ncol;
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t inLayer = a % coarseLayer;
        const int j = static_cast<int>(inLayer % coarse.ncol);
        const int i = static_cast<int>(inLayer / coarse.ncol);
        if (j + 1 < coarse.ncol) {
            coarse.diagonal[a] -= coarse.east[a];
            coarse.diagonal[a + 1] -= coarse.east[a];
        }
        if (i + 1 < coarse.nrow) {
            coarse.diagonal[a] -= coarse.south[a];
            coarse.diagonal[a + coarse.ncol] -= coarse.south[a];
        }
        if (down && a + coarseLayer < n) {
            coarse.diagonal[a] -= coarse.down[a];
            coarse.diagonal[a + coarseLayer] -= coarse.down[a];
        }
    }
    // An aggregate without any coupled cell, or one that is a closed island (nothing leaves it),
    // is left out: diagonal 1, and its cells neither give it a residual nor take a correction.
    std::vector<std::uint8_t> leftOut(n, 0);
    for (std::size_t a = 0; a < n; ++a) {
        if (!(coarse.diagonal[a] > 0.0F)) {
            coarse.diagonal[a] = 1.0F;
            leftOut[a] = 1;
        }
    }
    c = 0;
    for (int k = 0; k < nlay; ++k) {
        for (int i = 0; i < nrow; ++i) {
            for (int j = 0; j < ncol; ++j, ++c) {
                if (leftOut[coarse.index(k, i / 2, j / 2)]) {
                    coupled[c] = 0;
                }
            }
        }
    }
    coarse.x.assign(n, 0.0F);
    coarse.b.assign(n, 0.0F);
    coarse.coupled = couplingsOf(coarse);
}

} // namespace

void AggregationMultigrid::setup(const FineSystem& fine) {
    fine_ = &fine;
    fineCoupled_ = couplingsOf(fine);
    std::size_t levels = 0;
    for (int rows = fine.nrow, cols = fine.ncol; rows > 1 || cols > 1;
         rows = (rows + 1) / 2, cols = (cols + 1) / 2) {
        ++levels;
    }
    coarse_.resize(levels);
    for (std::size_t l = 0; l < levels; ++l) {
        if (l == 0) {
            buildCoarse(fine, fineCoupled_, coarse_[0]);
        } else {
            buildCoarse(coarse_[l - 1], coarse_[l - 1].coupled, coarse_[l]);
        }
    }
}

namespace {

// The view of `system` (FineSystem or a coarse level) improving `x` for right-hand side `b`.
template <class System, class B, class X> auto viewOf(const System& system, const B* b, X* x) {
    using D = typename decltype(system.diagonal)::value_type;
    return GridView<D, B, X>{system.nlay,
                             system.nrow,
                             system.ncol,
                             system.diagonal.data(),
                             system.east.data(),
                             system.south.data(),
                             lowerCouplings(system),
                             b,
                             x};
}

// One cycle on a level: a forward sweep, the coarse level's correction of the residual (the
// coarse level visited `coarseVisits` times by `visitCoarse`), a backward sweep. `coarse` is
// null on the coarsest level.
template <class View, class Coarse, class VisitCoarse>
void smoothAndCorrect(View& view, const std::vector<std::uint8_t>& coupled, Coarse* coarse,
                      std::vector<double>& work, VisitCoarse&& visitCoarse) {
    view.sweep(true, work);
    if (coarse) {
        view.restrictResidual(coupled, *coarse);
        for (int visit = 0; visit < coarseVisits; ++visit) {
            visitCoarse();
        }
        view.prolongCorrection(coupled, *coarse);
    }
    view.sweep(false, work);
}

} // namespace

void AggregationMultigrid::apply(const double* r, float* z) {
    const FineSystem& fine = *fine_;
    std::fill(z, z + fine.cells(), 0.0F);
    auto view = viewOf(fine, r, z);
    smoothAndCorrect(view, fineCoupled_, coarse_.empty() ? nullptr : &coarse_[0], column_,
                     [this] { cycle(0); });
}

// Improves the approximation on coarse level `level` of the hierarchy.
void AggregationMultigrid::cycle(std::size_t level) {
    Level& current = coarse_[level];
    auto view = viewOf(current, current.b.data(), current.x.data());
    Level* coarser = level + 1 < coarse_.size() ? &coarse_[level + 1] : nullptr;
    smoothAndCorrect(view, current.coupled, coarser, column_, [this, level] { cycle(level + 1); });
}

} // namespace veldra::engine
