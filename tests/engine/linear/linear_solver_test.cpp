// The conjugate gradient solver with each preconditioner: closure on head change and residual,
// and faults reported instead of a false success.
#include "engine/linear/eigen_ic_preconditioner.h"
#include "engine/linear/hypre_struct_cg.h"
#include "engine/linear/linear_solver.h"
#include "engine/linear/multigrid_cg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace veldra::engine;

// A row of n cells coupled by conductance 1, the first and last tied to fixed heads (diagonal 2
// everywhere): the system of a confined strip between two constant heads.
StructuredSystem strip(int n) {
    StructuredSystem system;
    system.resize(1, 1, n);
    for (int c = 0; c < n; ++c) {
        system.diagonal[static_cast<std::size_t>(c)] = 2.0;
        system.east[static_cast<std::size_t>(c)] = c + 1 < n ? -1.0 : 0.0;
    }
    return system;
}

std::unique_ptr<LinearSolver> solverNamed(const std::string& name) {
    if (name == "eigen") {
        return std::make_unique<PreconditionedCg>(std::make_unique<EigenIcPreconditioner>());
    }
    if (name == "multigrid") {
        return std::make_unique<MultigridCg>();
    }
    return std::make_unique<HypreStructCg>();
}

class Solver : public testing::TestWithParam<std::string> {};

TEST_P(Solver, ClosesOnHeadChangeAndResidual) {
    // Fixed heads 0 at both ends and a source of 1 in every cell: h = (i + 1)(n - i) / 2.
    const int n = 40;
    const StructuredSystem system = strip(n);
    std::vector<double> b(static_cast<std::size_t>(n), 1.0);
    std::vector<double> x;
    auto solver = solverNamed(GetParam());
    const LinearSolveResult result = solver->solve(system, b, x, {1e-6, 1e-6, 1000}, true);
    ASSERT_TRUE(result.failure.empty()) << result.failure;
    EXPECT_TRUE(result.converged);
    EXPECT_LE(result.lastResidual, 1e-6);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(x[static_cast<std::size_t>(i)], (i + 1.0) * (n - i) / 2.0, 1e-5) << i;
    }
    // A loose residual closure still needs the head change: a second solve reuses the set-up.
    b.assign(static_cast<std::size_t>(n), 1.0);
    const LinearSolveResult again = solver->solve(system, b, x, {1e-6, 1e9, 1000}, false);
    EXPECT_TRUE(again.converged);
    EXPECT_NEAR(x[20], 21.0 * 20.0 / 2.0, 1e-5);
}

TEST_P(Solver, IterationLimitIsNotConvergence) {
    const StructuredSystem system = strip(200);
    std::vector<double> b(200, 1.0);
    std::vector<double> x;
    const LinearSolveResult result =
        solverNamed(GetParam())->solve(system, b, x, {1e-12, 1e-12, 1}, true);
    EXPECT_FALSE(result.converged);
    EXPECT_TRUE(result.failure.empty());
    EXPECT_EQ(result.iterations, 1);
}

struct FaultCase {
    const char* name;
    double diagonal;  // of every cell
    double rightHand; // of every cell
    const char* reason;
};

const FaultCase faultCases[] = {
    {"infiniteRightHandSide", 2.0, std::numeric_limits<double>::infinity(),
     "right-hand side is not finite"},
    {"nanRightHandSide", 2.0, std::numeric_limits<double>::quiet_NaN(),
     "right-hand side is not finite"},
    {"residualBeyondRange", 2.0, 1e300, "too large to be represented"},
    {"notPositiveDefinite", -2.0, 1.0, "not positive definite"},
};

class SolverFault : public testing::TestWithParam<std::tuple<std::string, FaultCase>> {};

TEST_P(SolverFault, IsAFailureWithItsReason) {
    const auto& [solverName, fault] = GetParam();
    StructuredSystem system = strip(30);
    std::fill(system.diagonal.begin(), system.diagonal.end(), fault.diagonal);
    std::vector<double> b(30, fault.rightHand);
    std::vector<double> x;
    const LinearSolveResult result =
        solverNamed(solverName)->solve(system, b, x, {1e-6, 1e-6, 100}, true);
    EXPECT_FALSE(result.converged);
    EXPECT_NE(result.failure.find(fault.reason), std::string::npos) << result.failure;
}

INSTANTIATE_TEST_SUITE_P(Preconditioners, Solver, testing::Values("eigen", "hypre", "multigrid"));

INSTANTIATE_TEST_SUITE_P(Preconditioners, SolverFault,
                         testing::Combine(testing::Values("eigen", "hypre", "multigrid"),
                                          testing::ValuesIn(faultCases)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
