#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldra::engine {

// The system conjugate gradients solves in one process, as MultigridCg keeps it: the diagonal in
// double (it is a sum of conductances and storage, whose last bits matter where the matrix is
// nearly singular), the couplings to the east (j+1), south (i+1) and lower (k+1) neighbour in
// single precision (they are conductances, which the engine keeps in single precision). Cells
// outside the system have diagonal 1 and no couplings.
struct FineSystem {
    int nlay = 0, nrow = 0, ncol = 0;
    std::vector<double> diagonal;
    std::vector<float> east, south, down; // down empty for a single layer

    std::size_t cells() const { return diagonal.size(); }
    void resize(int layers, int rows, int cols);
};

// A multigrid preconditioner for the model grid in single precision, with a fraction of the
// memory of a general structured multigrid. Each coarse level joins 2 x 2 cells of a layer into
// one (layers are never joined: they are few and often strongly coupled) and takes the Galerkin
// operator of that aggregation, which keeps the 7-point stencil. Cells without couplings
// (inactive, constant head, dry, or isolated) take no part in the coarse levels. Smoothing is
// Gauss-Seidel over whole columns of cells, each column solved exactly in the vertical, so thin
// layers with large vertical conductances do not slow it down. A W-cycle, symmetric (forward
// sweeps before each coarse correction, backward ones after), so conjugate gradients may use it.
class AggregationMultigrid {
public:
    // Builds the coarse levels from `fine`, which must stay alive and unchanged while `apply` is
    // used.
    void setup(const FineSystem& fine);
    // z = M^-1 r, one cycle from z = 0.
    void apply(const double* r, float* z);

    std::size_t levels() const { return coarse_.size() + 1; }

private:
    struct Level {
        int nlay = 0, nrow = 0, ncol = 0;
        std::vector<float> diagonal, east, south, down, x, b;
        std::vector<std::uint8_t> coupled; // takes part in the next coarser level
        std::size_t cells() const { return diagonal.size(); }
        std::size_t index(int k, int i, int j) const {
            return (static_cast<std::size_t>(k) * nrow + i) * ncol + j;
        }
    };

    void cycle(std::size_t level);

    const FineSystem* fine_ = nullptr;
    std::vector<std::uint8_t> fineCoupled_;
    std::vector<Level> coarse_;
    std::vector<double> column_; // work space of a column solve
};

} // namespace veldra::engine
