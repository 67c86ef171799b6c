// Each package's terms and budget on models of a few cells, against answers derived by hand.
#include "engine/packages/conductance_package.h"
#include "engine/packages/constant_head_package.h"
#include "engine/packages/flow_state.h"
#include "engine/packages/recharge_package.h"
#include "engine/packages/storage_package.h"
#include "engine/packages/well_package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace veldra::engine;

// nlay x 1 x ncol cells of 10 m x 10 m (area 100), each layer 10 m thick below a top of 20,
// K 1, every cell variable-head and starting at `head`.
Model smallModel(int nlay, int ncol, double head, int laytyp = 0) {
    Model model;
    DisInput& dis = model.dis;
    dis.nlay = nlay;
    dis.nrow = 1;
    dis.ncol = ncol;
    dis.nper = 1;
    dis.laycbd.assign(static_cast<std::size_t>(nlay), 0);
    dis.delr.assign(static_cast<std::size_t>(ncol), 10.0);
    dis.delc.assign(1, 10.0);
    dis.top.assign(static_cast<std::size_t>(ncol), 20.0);
    const std::size_t cells = dis.cells();
    for (std::size_t c = 0; c < cells; ++c) {
        dis.bottom.push_back(10.0 - 10.0 * static_cast<double>(c / static_cast<std::size_t>(ncol)));
    }
    dis.periods.push_back({1.0, 1, 1.0, false});
    model.bas.ibound.assign(cells, 1);
    model.bas.strt.assign(cells, head);
    model.bas.hnoflo = -999.0;
    LpfInput& lpf = model.lpf;
    lpf.hdry = -1e30;
    lpf.laytyp.assign(static_cast<std::size_t>(nlay), laytyp);
    lpf.layavg.assign(static_cast<std::size_t>(nlay), 0);
    lpf.layvka.assign(static_cast<std::size_t>(nlay), 0);
    lpf.laywet.assign(static_cast<std::size_t>(nlay), 0);
    lpf.chani.assign(static_cast<std::size_t>(nlay), 1.0);
    lpf.hk.assign(cells, 1.0);
    lpf.hani.assign(cells, 1.0);
    lpf.vka.assign(cells, 1.0);
    lpf.ss.assign(cells, 1e-4);
    lpf.sy.assign(cells, 0.2);
    return model;
}

// --- conductances ---

struct ConductanceCase {
    const char* name;
    int averaging;
    double k1, k2, b1, b2;
    double expected;
    double length1 = 100.0, length2 = 100.0; // along the flow
};

// Two cells 50 m wide, 100 m long along the flow unless a case says otherwise.
const ConductanceCase conductanceCases[] = {
    // T1 = 10, T2 = 30: 2 * 10 * 30 * 50 / (10 * 100 + 30 * 100).
    {"harmonic", 0, 1.0, 3.0, 10.0, 10.0, 7.5},
    // Cells of 100 m and 300 m, T1 = 10, T2 = 30, in series: each half-cell resists
    // (L/2) / (T W) = 50 / 500 = 150 / 1500 = 0.1, so C = 1 / 0.2.
    {"harmonicUnequalLengths", 0, 1.0, 3.0, 10.0, 10.0, 5.0, 100.0, 300.0},
    // Mean T = (30 - 10) / ln 3: 2 * 50 * T / 200.
    {"logarithmic", 1, 1.0, 3.0, 10.0, 10.0, 0.5 * 20.0 / std::log(3.0) * 50.0 / 100.0 * 2.0},
    // Mean K = 2 / ln 3: 50 * K * (10 + 20) / 200.
    {"arithmeticThicknessLogK", 2, 1.0, 3.0, 10.0, 20.0, 50.0 * 2.0 / std::log(3.0) * 30.0 / 200.0},
    // Within half a percent the logarithmic mean is the arithmetic one: T = 10.02.
    {"logarithmicNearlyEqual", 1, 1.0, 1.004, 10.0, 10.0, 2.0 * 50.0 * 10.02 / 200.0},
    {"zeroConductivity", 0, 0.0, 3.0, 10.0, 10.0, 0.0},
    {"dryNeighbour", 1, 1.0, 3.0, 10.0, 0.0, 0.0},
};

class PairConductance : public testing::TestWithParam<ConductanceCase> {};

TEST_P(PairConductance, FollowsTheLayerAveraging) {
    const ConductanceCase& c = GetParam();
    EXPECT_NEAR(
        horizontalConductance(c.averaging, c.k1, c.k2, c.b1, c.b2, c.length1, c.length2, 50.0),
        c.expected, 1e-12 * (1.0 + c.expected));
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairConductance, testing::ValuesIn(conductanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConductancePackage, ConvertibleThicknessFollowsTheHead) {
    // Two cells, bottom 10, top 20, heads 15: b = 5, T = 5, CR = 2 * 5 * 5 * 10 / (5 * 20) = 5.
    Model model = smallModel(1, 2, 15.0, 1);
    FlowState state(model);
    ConductancePackage conductance(state);
    CellEquations equations;
    equations.reset(state.cells());
    conductance.formulate(state, equations);
    EXPECT_DOUBLE_EQ(conductance.east(0), 5.0);
    // A head above the top leaves the full 10 m: CR = 10.
    state.head = {25.0, 25.0};
    conductance.formulate(state, equations);
    EXPECT_DOUBLE_EQ(conductance.east(0), 10.0);
}

TEST(ConductancePackage, VerticalConductanceAndCorrectionBelowAConvertibleTop) {
    // Layer 1 confined (10..20), layer 2 convertible (0..10), VK 1 and 0.5, area 100.
    Model model = smallModel(2, 1, 15.0);
    model.lpf.laytyp = {0, 1};
    model.lpf.vka = {1.0, 0.5};
    model.bas.strt = {15.0, 6.0};
    FlowState state(model);
    ConductancePackage conductance(state);
    CellEquations equations;
    equations.reset(state.cells());
    conductance.formulate(state, equations);
    // Lower head below its top: B2 = 0, CV = 100 / (5 / 1) = 20.
    EXPECT_DOUBLE_EQ(conductance.down(0), 20.0);
    // Correction CV (TOP - h) = 20 * (10 - 6) = 80, into the lower cell, out of the upper one.
    EXPECT_DOUBLE_EQ(equations.rhs[1], 80.0);
    EXPECT_DOUBLE_EQ(equations.rhs[0], -80.0);
    // Lower head above its top: CV = 100 / (5 / 1 + 5 / 0.5) and no correction.
    state.head[1] = 12.0;
    equations.reset(state.cells());
    conductance.formulate(state, equations);
    EXPECT_FLOAT_EQ(conductance.down(0), 100.0 / 15.0); // kept in single precision
    EXPECT_DOUBLE_EQ(equations.rhs[1], 0.0);
}

TEST(ConductancePackage, CellBelowItsBottomGoesDryForGood) {
    Model model = smallModel(1, 3, 15.0, 1);
    model.bas.strt = {15.0, 9.5, 15.0};
    FlowState state(model);
    ConductancePackage conductance(state);
    std::vector<DryCell> dried;
    EXPECT_TRUE(conductance.dryOut(state, 3, dried));
    ASSERT_EQ(dried.size(), 1u);
    EXPECT_EQ(dried[0].col, 1);
    EXPECT_EQ(dried[0].iteration, 3);
    EXPECT_EQ(state.ibound[1], 0);
    EXPECT_EQ(state.head[1], -1e30);
    CellEquations equations;
    equations.reset(state.cells());
    conductance.formulate(state, equations);
    EXPECT_EQ(conductance.east(0), 0.0);
    EXPECT_EQ(conductance.east(1), 0.0);
    EXPECT_FALSE(conductance.dryOut(state, 4, dried));
}

TEST(ConductancePackage, ConstantHeadCellGoingDryStopsTheRun) {
    Model model = smallModel(1, 2, 5.0, 1);
    model.bas.ibound = {-1, 1};
    FlowState state(model);
    ConductancePackage conductance(state);
    std::vector<DryCell> dried;
    EXPECT_THROW(conductance.dryOut(state, 1, dried), SimulationError);
}

// --- storage ---

struct StorageCase {
    const char* name;
    int laytyp;
    double oldHead, head;
    double hcof, rhs; // expected, Δt = 10, S1 = 1e-4 * 10 * 100 = 0.1, S2 = 0.2 * 100 = 20
};

const StorageCase storageCases[] = {
    // HCOF = -S1/Δt, RHS = -S1/Δt h_old.
    {"confined", 0, 18.0, 17.0, -0.01, -0.01 * 18.0},
    // Both heads below the top (20): S2 for both parts.
    {"convertibleBelowTop", 1, 18.0, 17.0, -2.0, -2.0 * (18.0 - 20.0) - 2.0 * 20.0},
    // Old head above the top, new below: S1 for the old part, S2 for the new.
    {"convertibleFallingThroughTop", 1, 21.0, 19.0, -2.0, -0.01 * (21.0 - 20.0) - 2.0 * 20.0},
    // Both above: S1 throughout.
    {"convertibleAboveTop", 1, 23.0, 22.0, -0.01, -0.01 * (23.0 - 20.0) - 0.01 * 20.0},
};

class StorageTerms : public testing::TestWithParam<StorageCase> {};

TEST_P(StorageTerms, ReleaseFollowsFromTheSameTerms) {
    const StorageCase& c = GetParam();
    Model model = smallModel(1, 1, c.oldHead, c.laytyp);
    model.dis.bottom = {10.0};
    FlowState state(model);
    StoragePackage storage(state);
    state.oldHead.assign(state.head.begin(), state.head.end());
    state.head = {c.head};
    storage.startStep({0, 0, 10.0, 10.0, 10.0, true}, state);
    CellEquations equations;
    equations.reset(1);
    storage.formulate(state, equations);
    // S1, S2 and the terms are kept in single precision: agreement to its rounding.
    EXPECT_NEAR(equations.hcof[0], c.hcof, 1e-7 * std::fabs(c.hcof));
    EXPECT_NEAR(equations.rhs[0], c.rhs, 1e-7 * std::fabs(c.rhs));
    // Released water is HCOF h - RHS, booked as IN when positive.
    VolumetricBudget budget;
    storage.budget(state, budget);
    const BudgetRow& row = budget.rows().at(0);
    EXPECT_EQ(row.name, "STORAGE");
    const double released = c.hcof * c.head - c.rhs;
    EXPECT_NEAR(row.rateIn - row.rateOut, released,
                1e-7 * (std::fabs(c.hcof * c.head) + std::fabs(c.rhs)));
    EXPECT_GT(row.rateIn, 0.0); // every case's head falls
}

INSTANTIATE_TEST_SUITE_P(OneCell, StorageTerms, testing::ValuesIn(storageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoragePackage, SteadyStepHasNoTerms) {
    Model model = smallModel(1, 1, 15.0);
    FlowState state(model);
    StoragePackage storage(state);
    storage.startStep({0, 0, 10.0, 10.0, 10.0, false}, state);
    CellEquations equations;
    equations.reset(1);
    storage.formulate(state, equations);
    EXPECT_EQ(equations.hcof[0], 0.0);
    EXPECT_EQ(equations.rhs[0], 0.0);
    VolumetricBudget budget;
    storage.budget(state, budget);
    const BudgetRow& row = budget.rows().at(0);
    EXPECT_EQ(row.name, "STORAGE");
    EXPECT_EQ(row.rateIn + row.rateOut, 0.0);
}

// --- recharge ---

struct RechargeCase {
    const char* name;
    int nrchop;
    std::vector<int> ibound; // top layer, bottom layer of one column
    int irch;                // NRCHOP 2: zero-based layer
    int expectedCell;        // -1: none
};

const RechargeCase rechargeCases[] = {
    {"topLayer", 1, {1, 1}, 0, 0},      {"topLayerInactiveTakesNone", 1, {0, 1}, 0, -1},
    {"namedLayer", 2, {1, 1}, 1, 1},    {"namedLayerConstantHeadTakesNone", 2, {1, -1}, 1, -1},
    {"highestActive", 3, {0, 1}, 0, 1}, {"highestIsConstantHead", 3, {-1, 1}, 0, -1},
};

class RechargeCell : public testing::TestWithParam<RechargeCase> {};

TEST_P(RechargeCell, GoesIntoTheRightCell) {
    const RechargeCase& c = GetParam();
    Model model = smallModel(2, 1, 15.0);
    model.bas.ibound = c.ibound;
    RchInput input;
    input.nrchop = c.nrchop;
    // A rate single precision holds exactly (rates are kept as MODFLOW keeps them).
    input.periods.push_back({std::make_shared<std::vector<float>>(1, 0.00390625F),
                             std::make_shared<std::vector<int>>(1, c.irch)});
    FlowState state(model);
    RechargePackage recharge(input);
    recharge.startStep({}, state);
    CellEquations equations;
    equations.reset(2);
    recharge.formulate(state, equations);
    VolumetricBudget budget;
    recharge.budget(state, budget);
    const BudgetRow& row = budget.rows().at(0);
    EXPECT_EQ(row.name, "RECHARGE");
    // R A = 0.00390625 * 100 = 0.390625 into the expected cell only: RHS -= 0.390625.
    for (int cell = 0; cell < 2; ++cell) {
        EXPECT_EQ(equations.rhs[static_cast<std::size_t>(cell)],
                  cell == c.expectedCell ? -0.390625 : 0.0)
            << "cell " << cell;
    }
    EXPECT_DOUBLE_EQ(row.rateIn, c.expectedCell < 0 ? 0.0 : 0.390625);
    EXPECT_EQ(row.rateOut, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Column, RechargeCell, testing::ValuesIn(rechargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- wells ---

TEST(WellPackage, ActiveWellsOnlyAndBookedBySign) {
    Model model = smallModel(1, 3, 15.0);
    model.bas.ibound = {1, 0, -1};
    ListInput input;
    input.periods.push_back(std::make_shared<StressList>(
        StressList{1, {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {-0.5, 0.25, -7.0, -9.0}}));
    FlowState state(model);
    WellPackage wells(input);
    wells.startStep({}, state);
    CellEquations equations;
    equations.reset(3);
    wells.formulate(state, equations);
    EXPECT_DOUBLE_EQ(equations.rhs[0], 0.5 - 0.25);
    EXPECT_EQ(equations.rhs[1], 0.0);
    EXPECT_EQ(equations.rhs[2], 0.0);
    VolumetricBudget budget;
    wells.budget(state, budget);
    const BudgetRow& row = budget.rows().at(0);
    EXPECT_EQ(row.name, "WELLS");
    EXPECT_DOUBLE_EQ(row.rateIn, 0.25);
    EXPECT_DOUBLE_EQ(row.rateOut, 0.5);
}

// --- constant heads ---

TEST(ConstantHeadPackage, FlowFromEachConstantHeadCellIntoItsNeighbours) {
    // Three confined cells in a row (CR = 10 between neighbours): 12 | 9 | 5, the outer two fixed.
    // Only IBOUND's sign counts, also for codes that do not fit in a byte.
    const std::vector<std::vector<int>> codes{{-1, 1, -1}, {-300, 256, -2}};
    for (const std::vector<int>& ibound : codes) {
        SCOPED_TRACE(testing::PrintToString(ibound));
        Model model = smallModel(1, 3, 0.0);
        model.bas.ibound = ibound;
        model.bas.strt = {12.0, 9.0, 5.0};
        FlowState state(model);
        ConductancePackage conductance(state);
        ConstantHeadPackage constantHeads(conductance);
        VolumetricBudget budget;
        constantHeads.budget(state, budget);
        const BudgetRow& row = budget.rows().at(0);
        EXPECT_EQ(row.name, "CONSTANT HEAD");
        EXPECT_DOUBLE_EQ(conductance.east(0), 10.0);
        EXPECT_DOUBLE_EQ(row.rateIn, 10.0 * (12.0 - 9.0));
        EXPECT_DOUBLE_EQ(row.rateOut, 10.0 * (9.0 - 5.0));
    }
}

} // namespace
