// The engine's own multigrid preconditioner: a symmetric positive definite operator (or
// conjugate gradients break down) and multigrid convergence on heterogeneous grids with inactive
// cells (which must stay out of the coarse operators, or the iterations grow).
#include "engine/linear/aggregation_multigrid.h"
#include "engine/linear/linear_solver.h"
#include "engine/linear/multigrid_cg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace veldra::engine;

struct GridShape {
    const char* name;
    int nlay, nrow, ncol;
    double verticalFactor; // vertical over horizontal conductance
    bool holes;            // a block of inactive cells and scattered dry ones
    bool storage;          // transient: a storage term on every cell
    int patch = 1;         // K is uniform over patches of patch x patch cells
};

// A groundwater system as the engine forms it: K spread over three orders of magnitude,
// constant heads along the west edge (the top row of a single column) (their conductances in the
// neighbours' diagonals, no couplings), inactive cells with diagonal 1 and no couplings.
StructuredSystem groundwaterSystem(const GridShape& shape, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> logK(-5.0, -2.0);
    StructuredSystem system;
    system.resize(shape.nlay, shape.nrow, shape.ncol);
    const std::size_t n = system.cells();
    const std::size_t ncol = static_cast<std::size_t>(shape.ncol);
    const std::size_t layer = ncol * static_cast<std::size_t>(shape.nrow);
    std::vector<double> k(n);
    std::vector<int> kind(n, 1); // 1 active, -1 constant head, 0 inactive
    const std::size_t rows = static_cast<std::size_t>(shape.nrow);
    const std::size_t patch = static_cast<std::size_t>(shape.patch);
    const std::size_t patchColumns = (ncol + patch - 1) / patch;
    std::vector<double> patchK(patchColumns * ((layer / ncol + patch - 1) / patch) *
                               static_cast<std::size_t>(shape.nlay));
    for (double& value : patchK) {
        value = std::pow(10.0, logK(random));
    }
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t i = (c % layer) / ncol;
        const std::size_t j = c % ncol;
        const std::size_t rowsOfPatches = (layer / ncol + patch - 1) / patch;
        k[c] = patchK[((c / layer) * rowsOfPatches + i / patch) * patchColumns + j / patch];
        // The west edge, or the top row of a single column.
        if (ncol > 1 ? j == 0 : i == 0) {
            kind[c] = -1;
        } else if (shape.holes && ((i > 2 && i < 6 && j > 3 && j < 8) ||
                                   (3 * i > rows && 2 * i < rows && 4 * j > ncol && 2 * j < ncol) ||
                                   (i % 7 == 3 && j % 5 == 2))) {
            kind[c] = 0;
        }
    }
    // Conductances in single precision, as the engine keeps them.
    const auto couple = [&](std::size_t a, std::size_t b, double exactConductance,
                            std::vector<double>& coupling) {
        const double conductance = static_cast<float>(exactConductance);
        if (kind[a] == 0 || kind[b] == 0) {
            return;
        }
        if (kind[a] > 0) {
            system.diagonal[a] += conductance;
        }
        if (kind[b] > 0) {
            system.diagonal[b] += conductance;
        }
        if (kind[a] > 0 && kind[b] > 0) {
            coupling[a] = -conductance;
        }
    };
    for (std::size_t c = 0; c < n; ++c) {
        const auto harmonic = [&](std::size_t m) { return 2.0 * k[c] * k[m] / (k[c] + k[m]); };
        if (c % ncol + 1 < ncol) {
            couple(c, c + 1, harmonic(c + 1), system.east);
        }
        if ((c % layer) / ncol + 1 < static_cast<std::size_t>(shape.nrow)) {
            couple(c, c + ncol, harmonic(c + ncol), system.south);
        }
        if (c + layer < n) {
            couple(c, c + layer, shape.verticalFactor * harmonic(c + layer), system.down);
        }
    }
    for (std::size_t c = 0; c < n; ++c) {
        if (kind[c] <= 0 || system.diagonal[c] == 0.0) {
            system.diagonal[c] = 1.0;
            system.east[c] = system.south[c] = 0.0;
            if (!system.down.empty()) {
                system.down[c] = 0.0;
            }
        } else if (shape.storage) {
            system.diagonal[c] += 1e-4;
        }
    }
    return system;
}

FineSystem fineSystemOf(const StructuredSystem& system) {
    FineSystem fine;
    fine.resize(system.nlay, system.nrow, system.ncol);
    fine.diagonal = system.diagonal;
    const auto toFloat = [](const std::vector<double>& from, std::vector<float>& to) {
        to.assign(from.begin(), from.end());
    };
    toFloat(system.east, fine.east);
    toFloat(system.south, fine.south);
    toFloat(system.down, fine.down);
    return fine;
}

std::vector<double> randomVector(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    std::vector<double> v(n);
    for (double& value : v) {
        value = normal(random);
    }
    return v;
}

double dot(const std::vector<double>& a, const std::vector<float>& b) {
    double sum = 0.0;
    for (std::size_t c = 0; c < a.size(); ++c) {
        sum += a[c] * b[c];
    }
    return sum;
}

const GridShape shapes[] = {
    {"oneLayer", 1, 9, 13, 1.0, false, false},
    {"oneLayerWithHoles", 1, 12, 11, 1.0, true, false},
    {"strip", 1, 1, 37, 1.0, false, false},
    {"column", 1, 23, 1, 1.0, false, false},
    {"threeLayersStrongVertical", 3, 10, 9, 1000.0, true, false},
    {"twoLayersTransient", 2, 7, 8, 0.1, true, true},
};

class MultigridOnShape : public testing::TestWithParam<GridShape> {};

// Conjugate gradients need a symmetric positive definite preconditioner: r2 . M r1 = r1 . M r2
// and r . M r > 0 for any r. An unsymmetric sweep order, restriction and prolongation that do
// not match, or an over-correction beyond what the W-cycle allows break one of them.
TEST_P(MultigridOnShape, IsSymmetricAndPositiveDefinite) {
    const FineSystem fine = fineSystemOf(groundwaterSystem(GetParam()));
    AggregationMultigrid multigrid;
    multigrid.setup(fine);
    const std::size_t n = fine.cells();
    std::vector<float> z1(n), z2(n);
    for (unsigned trial = 0; trial < 4; ++trial) {
        const std::vector<double> r1 = randomVector(n, 2 * trial + 1);
        const std::vector<double> r2 = randomVector(n, 2 * trial + 2);
        multigrid.apply(r1.data(), z1.data());
        multigrid.apply(r2.data(), z2.data());
        const double a = dot(r2, z1);
        const double b = dot(r1, z2);
        EXPECT_NEAR(a, b, 1e-4 * (std::fabs(a) + std::fabs(b)) + 1e-9) << "trial " << trial;
        EXPECT_GT(dot(r1, z1), 0.0) << "trial " << trial;
        EXPECT_GT(dot(r2, z2), 0.0) << "trial " << trial;
    }
}

// With the preconditioner, conjugate gradients solve each shape to a tight closure in a number
// of iterations that does not grow with the grid.
TEST_P(MultigridOnShape, ConjugateGradientsConvergeInFewIterations) {
    const StructuredSystem system = groundwaterSystem(GetParam());
    // Sources of up to about 1e-4 (m3/s in a model of m and s): heads of some metres.
    std::vector<double> b = randomVector(system.cells(), 99);
    for (double& value : b) {
        value *= 1e-4;
    }
    std::vector<double> x;
    MultigridCg solver;
    const LinearSolveResult result = solver.solve(system, b, x, {1e-7, 1e-9, 200}, true);
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_TRUE(result.converged);
    EXPECT_LE(result.iterations, 20);
    // The residual of the returned solution, formed from scratch in double.
    std::vector<double> ax;
    system.multiply(x, ax);
    for (std::size_t c = 0; c < system.cells(); ++c) {
        EXPECT_NEAR(ax[c], b[c], 1e-9) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MultigridOnShape, testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

// On zoned K (three orders of magnitude over patches of 8 x 8 cells) with inactive blocks and
// rows of inactive cells, the iterations stay nearly the same from 64 x 64 to 512 x 512 cells
// (about 14 and 20). A preconditioner whose coarse levels do not carry the smooth error needs
// several times as many on the large grid: hypre's structured multigrid takes 35 and 395 here.
TEST(MultigridCgScaling, IterationsBarelyGrowWithTheGrid) {
    int iterations[2] = {};
    const int sizes[2] = {64, 512};
    for (int s = 0; s < 2; ++s) {
        GridShape shape{"square", 1, sizes[s], sizes[s], 1.0, true, false};
        shape.patch = 8;
        const StructuredSystem system = groundwaterSystem(shape);
        std::vector<double> b(system.cells(), 1e-3);
        std::vector<double> x;
        MultigridCg solver;
        const LinearSolveResult result = solver.solve(system, b, x, {1e-6, 1e-6, 500}, true);
        ASSERT_TRUE(result.converged) << result.failure;
        iterations[s] = result.iterations;
    }
    EXPECT_LE(iterations[1], iterations[0] + 10)
        << iterations[0] << " iterations at 64 x 64, " << iterations[1] << " at 512 x 512";
}

} // namespace
