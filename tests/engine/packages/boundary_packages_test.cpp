// The terms and budgets of rivers, drains, general heads, specified heads and
// evapotranspiration on models of a few cells, against answers derived by hand.
#include "engine/packages/drain_package.h"
#include "engine/packages/evapotranspiration_package.h"
#include "engine/packages/flow_state.h"
#include "engine/packages/general_head_package.h"
#include "engine/packages/river_package.h"
#include "engine/packages/small_model.h"
#include "engine/packages/time_variant_head_package.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace veldra::engine;
using fixtures::smallModel;

// --- rivers, drains, general heads ---

enum class Boundary { river, drain, generalHead };

struct BoundaryCase {
    const char* name;
    Boundary boundary;
    std::vector<double> values; // after Layer Row Column
    double head;
    double hcof, rhs; // the expected term
};

// Conductance 2 throughout; the flow into the aquifer is HCOF h - RHS.
const BoundaryCase boundaryCases[] = {
    // Stage 12, Rbot 8: 2 (12 - 10) = 4 in.
    {"riverAboveItsBottom", Boundary::river, {12.0, 2.0, 8.0}, 10.0, -2.0, -24.0},
    // Below the bottom the flow stays 2 (12 - 8) = 8, whatever the head.
    {"riverBelowItsBottom", Boundary::river, {12.0, 2.0, 8.0}, 5.0, 0.0, -8.0},
    {"riverAtItsBottom", Boundary::river, {12.0, 2.0, 8.0}, 8.0, 0.0, -8.0},
    // Stage 12 above the head 15: 2 (12 - 15) = -6 out.
    {"riverGainingFromTheAquifer", Boundary::river, {12.0, 2.0, 8.0}, 15.0, -2.0, -24.0},
    // A bottom above the stage, as MODFLOW-2005 takes it: 2 (12 - 14) = -4 out below it.
    {"riverBottomAboveStage", Boundary::river, {12.0, 2.0, 14.0}, 5.0, 0.0, 4.0},
    // Elevation 8: 2 (8 - 10) = -4 out.
    {"drainBelowTheHead", Boundary::drain, {8.0, 2.0}, 10.0, -2.0, -16.0},
    {"drainAboveTheHead", Boundary::drain, {8.0, 2.0}, 7.0, 0.0, 0.0},
    {"drainAtTheHead", Boundary::drain, {8.0, 2.0}, 8.0, 0.0, 0.0},
    // Bhead 12: 2 (12 - 10) = 4 in, 2 (12 - 15) = -6 out.
    {"generalHeadAboveTheHead", Boundary::generalHead, {12.0, 2.0}, 10.0, -2.0, -24.0},
    {"generalHeadBelowTheHead", Boundary::generalHead, {12.0, 2.0}, 15.0, -2.0, -24.0},
};

std::unique_ptr<ListPackage> makeBoundary(Boundary boundary, ListInput input) {
    switch (boundary) {
    case Boundary::river:
        return std::make_unique<RiverPackage>(std::move(input));
    case Boundary::drain:
        return std::make_unique<DrainPackage>(std::move(input));
    case Boundary::generalHead:
        break;
    }
    return std::make_unique<GeneralHeadPackage>(std::move(input));
}

const char* budgetRowOf(Boundary boundary) {
    switch (boundary) {
    case Boundary::river:
        return "RIVER LEAKAGE";
    case Boundary::drain:
        return "DRAINS";
    case Boundary::generalHead:
        break;
    }
    return "HEAD DEP BOUNDS";
}

class BoundaryTerm : public testing::TestWithParam<BoundaryCase> {};

// The entry in the variable-head cell 0 adds its term; the same entry in the inactive cell 1 and
// the constant-head cell 2 adds none. The budget books the term's flow at the head.
TEST_P(BoundaryTerm, FollowsTheHeadAndSkipsCellsThatAreNotVariableHead) {
    const BoundaryCase& c = GetParam();
    Model model = smallModel(1, 3, c.head);
    model.bas.ibound = {1, 0, -1};
    StressList list{c.values.size(), {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {}};
    for (int entry = 0; entry < 3; ++entry) {
        list.values.insert(list.values.end(), c.values.begin(), c.values.end());
    }
    ListInput input;
    input.periods.push_back(std::make_shared<const StressList>(list));
    FlowState state(model);
    const auto package = makeBoundary(c.boundary, input);
    package->startStep({}, state);
    CellEquations equations;
    equations.reset(3);
    package->formulate(state, equations);
    EXPECT_FLOAT_EQ(equations.hcof[0], c.hcof);
    EXPECT_FLOAT_EQ(equations.rhs[0], c.rhs);
    for (std::size_t cell : {1u, 2u}) {
        EXPECT_EQ(equations.hcof[cell], 0.0F);
        EXPECT_EQ(equations.rhs[cell], 0.0F);
    }
    VolumetricBudget budget;
    package->budget(state, budget);
    ASSERT_EQ(budget.rows().size(), 1u);
    const BudgetRow& row = budget.rows()[0];
    EXPECT_EQ(row.name, budgetRowOf(c.boundary));
    const double flow = c.hcof * c.head - c.rhs;
    EXPECT_DOUBLE_EQ(row.rateIn, flow > 0.0 ? flow : 0.0);
    EXPECT_DOUBLE_EQ(row.rateOut, flow < 0.0 ? -flow : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Entries, BoundaryTerm, testing::ValuesIn(boundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- specified heads ---

// Three cells in a row; two periods of length 10 with 2 and 1 steps. Period 1 lists cell 0
// (from 10 to 20) and cell 1 twice (5 + 7 at the start, 6 + 8 at the end); period 2 lists cell 2
// only (30 to 40).
TEST(TimeVariantHeadPackage, InterpolatesWithinThePeriodAndKeepsItsCellsConstant) {
    Model model = smallModel(1, 3, 1.0);
    model.dis.nper = 2;
    ListInput input;
    input.periods.push_back(std::make_shared<const StressList>(
        StressList{2, {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}}, {10.0, 20.0, 5.0, 6.0, 7.0, 8.0}}));
    input.periods.push_back(
        std::make_shared<const StressList>(StressList{2, {{0, 0, 2}}, {30.0, 40.0}}));
    FlowState state(model);
    TimeVariantHeadPackage heads(input);

    heads.startStep({0, 0, 5.0, 5.0, 10.0, true}, state);
    EXPECT_EQ(state.ibound, (std::vector<std::int8_t>{-1, -1, 1}));
    EXPECT_TRUE(state.activeCellsChanged);
    EXPECT_DOUBLE_EQ(state.head[0], 15.0);
    // A cell listed twice takes the sum of both entries' heads, as in MODFLOW-2005.
    EXPECT_DOUBLE_EQ(state.head[1], 5.5 + 7.5);
    EXPECT_DOUBLE_EQ(state.head[2], 1.0);

    state.activeCellsChanged = false;
    heads.startStep({0, 1, 5.0, 10.0, 10.0, true}, state);
    EXPECT_DOUBLE_EQ(state.head[0], 20.0);
    EXPECT_DOUBLE_EQ(state.head[1], 14.0);
    EXPECT_FALSE(state.activeCellsChanged);

    // The cells of period 1 stay constant-head at their last heads.
    heads.startStep({1, 0, 10.0, 10.0, 10.0, true}, state);
    EXPECT_EQ(state.ibound, (std::vector<std::int8_t>{-1, -1, -1}));
    EXPECT_TRUE(state.activeCellsChanged);
    EXPECT_DOUBLE_EQ(state.head[0], 20.0);
    EXPECT_DOUBLE_EQ(state.head[1], 14.0);
    EXPECT_DOUBLE_EQ(state.head[2], 40.0);
}

TEST(TimeVariantHeadPackage, PeriodOfZeroLengthTakesTheEndHead) {
    Model model = smallModel(1, 1, 1.0);
    ListInput input;
    input.periods.push_back(
        std::make_shared<const StressList>(StressList{2, {{0, 0, 0}}, {10.0, 20.0}}));
    FlowState state(model);
    TimeVariantHeadPackage heads(input);
    heads.startStep({0, 0, 0.0, 0.0, 0.0, false}, state);
    EXPECT_DOUBLE_EQ(state.head[0], 20.0);
}

TEST(TimeVariantHeadPackage, CellThatWentDryCannotBecomeSpecifiedHead) {
    Model model = smallModel(1, 1, 1.0);
    ListInput input;
    input.periods.push_back(
        std::make_shared<const StressList>(StressList{2, {{0, 0, 0}}, {10.0, 20.0}}));
    FlowState state(model);
    state.ibound[0] = 0;
    TimeVariantHeadPackage heads(input);
    EXPECT_THROW(heads.startStep({0, 0, 1.0, 1.0, 1.0, false}, state), SimulationError);
}

// --- evapotranspiration ---

struct EtCase {
    const char* name;
    int nevtop;
    std::vector<int> ibound; // two layers of one cell
    int ievt;                // zero-based, NEVTOP 2
    double head;             // of both cells
    int expectedCell;        // -1: none
    double loss;             // out of the aquifer
};

// SURF 15, EXDP 4, EVTR 0.01 per unit area over 100: at most 1.
const EtCase etCases[] = {
    {"atTheSurfaceFullRate", 1, {1, 1}, 0, 15.0, 0, 1.0},
    {"aboveTheSurfaceFullRate", 1, {1, 1}, 0, 18.0, 0, 1.0},
    // 1 (1 - (15 - 13) / 4).
    {"withinTheDepthLinear", 1, {1, 1}, 0, 13.0, 0, 0.5},
    {"atTheExtinctionDepthNone", 1, {1, 1}, 0, 11.0, -1, 0.0},
    {"topLayerInactiveNone", 1, {0, 1}, 0, 15.0, -1, 0.0},
    {"namedLayer", 2, {1, 1}, 1, 14.0, 1, 0.75},
    {"namedLayerConstantHeadNone", 2, {1, -1}, 1, 14.0, -1, 0.0},
    {"highestActive", 3, {0, 1}, 0, 14.0, 1, 0.75},
    {"highestActiveIsConstantHeadNone", 3, {-1, 1}, 0, 14.0, -1, 0.0},
};

class EtTerm : public testing::TestWithParam<EtCase> {};

TEST_P(EtTerm, TakesTheRightCellAndFollowsTheHead) {
    const EtCase& c = GetParam();
    Model model = smallModel(2, 1, c.head);
    model.bas.ibound = c.ibound;
    EvtInput input;
    input.nevtop = c.nevtop;
    const auto single = [](float value) {
        return std::make_shared<const std::vector<float>>(1, value);
    };
    input.periods.push_back({single(15.0F), single(0.01F), single(4.0F),
                             std::make_shared<std::vector<int>>(1, c.ievt)});
    FlowState state(model);
    EvapotranspirationPackage et(input);
    et.startStep({}, state);
    CellEquations equations;
    equations.reset(2);
    et.formulate(state, equations);
    for (int cell = 0; cell < 2; ++cell) {
        const std::size_t n = static_cast<std::size_t>(cell);
        if (cell != c.expectedCell) {
            EXPECT_EQ(equations.hcof[n], 0.0F) << cell;
            EXPECT_EQ(equations.rhs[n], 0.0F) << cell;
        } else {
            EXPECT_NEAR(equations.hcof[n] * c.head - equations.rhs[n], -c.loss, 1e-6) << cell;
        }
    }
    VolumetricBudget budget;
    et.budget(state, budget);
    ASSERT_EQ(budget.rows().size(), 1u);
    EXPECT_EQ(budget.rows()[0].name, "ET");
    EXPECT_NEAR(budget.rows()[0].rateOut, c.loss, 1e-6);
    EXPECT_EQ(budget.rows()[0].rateIn, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Columns, EtTerm, testing::ValuesIn(etCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
