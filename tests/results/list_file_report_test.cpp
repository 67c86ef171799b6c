// The run report's reading of list files: the budget blocks and solver summaries of
// MODFLOW-2005 (the references saved from MODFLOW-2005 1.12) and of veldra-flow.
#include "results/list_file_report.h"

#include "input/text_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// A failed read is reported, but the empty text is still returned, so the caller's assertions then
// fail as well.
std::string referenceBudget(const char* caseName) {
    const fs::path path =
        fs::path(VELDRA_TEST_DATA_DIR) / "engine-cases" / caseName / "expected-budget.txt";
    std::string text;
    std::string problem;
    EXPECT_TRUE(veldra::readWholeFile(path, text, problem)) << problem;
    return text;
}

TEST(ListFileReport, ReadsEveryAmountOfAModflowBudgetBlock) {
    const veldra::ListFileReport report =
        veldra::readListFileReport(referenceBudget("c03_transient_confined"));
    // The reference file holds a single budget block, for period 3, step 6.
    ASSERT_EQ(report.budgets.size(), 1u);
    const veldra::BudgetBlock& budget = report.budgets[0];
    EXPECT_EQ(budget.period, 3);
    EXPECT_EQ(budget.step, 6);

    ASSERT_EQ(budget.in.size(), 4u);
    ASSERT_EQ(budget.out.size(), 4u);
    // In and out list the same four components, in the order they are printed.
    const char* names[] = {"STORAGE", "CONSTANT HEAD", "WELLS", "RECHARGE"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(budget.in[i].name, names[i]);
        EXPECT_EQ(budget.out[i].name, names[i]);
    }
    // Both columns are read, cumulative volumes and rates, including values in E notation.
    EXPECT_DOUBLE_EQ(budget.in[0].cumulative, 1513.4619);
    EXPECT_DOUBLE_EQ(budget.in[0].rate, 1.1525E-08);
    EXPECT_DOUBLE_EQ(budget.in[3].cumulative, 109699.3594);
    EXPECT_DOUBLE_EQ(budget.out[2].cumulative, 104999.3359);
    EXPECT_DOUBLE_EQ(budget.out[2].rate, 1.1574E-02);
    EXPECT_DOUBLE_EQ(budget.totalIn.cumulative, 462314.9375);
    EXPECT_DOUBLE_EQ(budget.totalOut.rate, 5.1027E-02);
    // Negative IN - OUT values keep their sign.
    EXPECT_DOUBLE_EQ(budget.inMinusOut.cumulative, -3.9062);
    EXPECT_DOUBLE_EQ(budget.inMinusOut.rate, -1.6876E-06);
    EXPECT_DOUBLE_EQ(budget.percentDiscrepancyCumulative, 0.0);
    // The time summary after the block is no part of it.
    EXPECT_TRUE(report.steps.empty()) << "a budget alone is no solver summary";
}

TEST(ListFileReport, ReadsTheBudgetOfEveryReferenceCase) {
    for (const char* name :
         {"c01_confined_one_layer", "c02_convertible_two_layers", "c04_transient_convertible",
          "c05_inactive_and_dry", "c06_feet_years", "c07_mass_drying"}) {
        SCOPED_TRACE(name);
        const veldra::ListFileReport report = veldra::readListFileReport(referenceBudget(name));
        ASSERT_EQ(report.budgets.size(), 1u);
        const veldra::BudgetBlock& budget = report.budgets[0];
        EXPECT_EQ(budget.in.size(), 4u);
        EXPECT_EQ(budget.out.size(), 4u);
        // The four cumulative inflows must add up to TOTAL IN; with four components the tolerance
        // is 0.004 plus a millionth of the sum.
        double in = 0.0;
        for (const auto& amount : budget.in) {
            in += amount.cumulative;
        }
        // The components add up to the printed total (four decimals each).
        EXPECT_NEAR(in, budget.totalIn.cumulative, 1e-3 * budget.in.size() + 1e-6 * in);
        EXPECT_GT(budget.totalOut.cumulative, 0.0);
    }
}

// veldra-flow's list file, as its ListFile writes it: a solver summary per time step, the
// largest head change, a failure line naming the step, and a budget per step.
const char* const kVeldraFlowList = R"( 2 LAYERS         30 ROWS         40 COLUMNS

 4 OUTER ITERATIONS (37 LINEAR SOLVER ITERATIONS) FOR TIME STEP 1 IN STRESS PERIOD 1
 MAXIMUM HEAD CHANGE   8.1250E-05   MAXIMUM RESIDUAL   2.0000E-04

  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP    1, STRESS PERIOD   1
  ------------------------------------------------------------------------------

     CUMULATIVE VOLUMES      L**3       RATES FOR THIS TIME STEP      L**3/T
     ------------------                 ------------------------

           IN:                                      IN:
           ---                                      ---
             STORAGE =           0.0000               STORAGE =           0.0000
       CONSTANT HEAD =        1424.0520         CONSTANT HEAD =       1.6482E-02

            TOTAL IN =        1424.0520              TOTAL IN =       1.6482E-02

          OUT:                                     OUT:
          ----                                     ----
             STORAGE =           0.0000               STORAGE =           0.0000
               WELLS =        1424.0000                 WELLS =       1.6481E-02

           TOTAL OUT =        1424.0000             TOTAL OUT =       1.6481E-02

            IN - OUT =       5.2000E-02              IN - OUT =       1.0000E-06

 PERCENT DISCREPANCY =           0.01     PERCENT DISCREPANCY =           0.02

 100 OUTER ITERATIONS (3000 LINEAR SOLVER ITERATIONS) FOR TIME STEP 2 IN STRESS PERIOD 1
 MAXIMUM HEAD CHANGE   3.5000E-01   MAXIMUM RESIDUAL   1.0000E+00
 FAILURE TO MEET SOLVER CONVERGENCE CRITERIA IN TIME STEP 2 OF STRESS PERIOD 1
)";

TEST(ListFileReport, ReadsVeldraFlowSolverSummariesAndBudgets) {
    // Step 1 converged and has a budget; step 2 has a summary and a failure line but no budget.
    const veldra::ListFileReport report = veldra::readListFileReport(kVeldraFlowList);
    ASSERT_EQ(report.steps.size(), 2u);
    EXPECT_EQ(report.steps[0].period, 1);
    EXPECT_EQ(report.steps[0].step, 1);
    // The outer count is taken, not the 37 linear solver iterations.
    EXPECT_EQ(report.steps[0].outerIterations, 4);
    ASSERT_TRUE(report.steps[0].largestHeadChange.has_value());
    EXPECT_DOUBLE_EQ(*report.steps[0].largestHeadChange, 8.125E-05);
    EXPECT_TRUE(report.steps[0].converged);

    EXPECT_EQ(report.steps[1].step, 2);
    EXPECT_EQ(report.steps[1].outerIterations, 100);
    EXPECT_DOUBLE_EQ(*report.steps[1].largestHeadChange, 0.35);
    // The failure line names step 2 of period 1, so it marks that step.
    EXPECT_FALSE(report.steps[1].converged);

    ASSERT_EQ(report.budgets.size(), 1u);
    const veldra::BudgetBlock& budget = report.budgets[0];
    // Only the printed components are kept: STORAGE and CONSTANT HEAD in, STORAGE and WELLS out.
    ASSERT_EQ(budget.in.size(), 2u);
    ASSERT_EQ(budget.out.size(), 2u);
    EXPECT_EQ(budget.out[1].name, "WELLS");
    EXPECT_DOUBLE_EQ(budget.out[1].cumulative, 1424.0);
    EXPECT_DOUBLE_EQ(budget.inMinusOut.cumulative, 0.052);
    EXPECT_DOUBLE_EQ(budget.percentDiscrepancyCumulative, 0.01);
    // The discrepancy of the rate column is read separately from the cumulative one.
    EXPECT_DOUBLE_EQ(budget.percentDiscrepancyRate, 0.02);
}

// MODFLOW-2005 prints its PCG summary only on request and the convergence failure without a
// step, right after the budget of the step that failed.
TEST(ListFileReport, ReadsModflowSolverSummaryAndAFailureAfterItsBudget) {
    // Seven PCG calls for period 2, step 1, then the c01 budget (period 1, step 1), then a failure
    // line that names no step.
    const std::string text = std::string("\n\n     7 CALLS TO PCG ROUTINE FOR TIME STEP   1 IN "
                                         "STRESS PERIOD    2\n    52 TOTAL ITERATIONS\n") +
                             referenceBudget("c01_confined_one_layer") +
                             " FAILURE TO MEET SOLVER CONVERGENCE CRITERIA\n"
                             " BUDGET PERCENT DISCREPANCY IS    0.0000\n";
    const veldra::ListFileReport report = veldra::readListFileReport(text);
    ASSERT_EQ(report.steps.size(), 2u);
    EXPECT_EQ(report.steps[0].period, 2);
    // The PCG calls count as outer iterations; no head change is printed, so none is read.
    EXPECT_EQ(report.steps[0].outerIterations, 7);
    EXPECT_FALSE(report.steps[0].largestHeadChange.has_value());
    EXPECT_TRUE(report.steps[0].converged);
    // The budget's step becomes a second entry, after the one from the PCG summary.
    EXPECT_EQ(report.steps[1].period, 1);
    EXPECT_FALSE(report.steps[1].outerIterations.has_value());
    EXPECT_FALSE(report.steps[1].converged) << "the failure belongs to the budget's step";
}

TEST(ListFileReport, ProgressLinesOfBothEnginesAddTheirSteps) {
    struct Case {
        const char* line;
        int period;
        int step;
    };
    const Case cases[] = {
        {" Solving:  Stress period:     1    Time step:     1    Groundwater-Flow Eqn.", 1, 1},
        {" Solving:  Stress period:    12    Time step:     5    Ground-Water Flow Eqn.", 12, 5},
    };
    for (const Case& c : cases) {
        // Both engines' spellings of the flow equation are accepted; only the period and the step
        // are taken.
        const auto position = veldra::solvingLinePosition(c.line);
        ASSERT_TRUE(position.has_value()) << c.line;
        EXPECT_EQ(position->period, c.period);
        EXPECT_EQ(position->step, c.step);
    }
    // A line without the Solving: prefix or without both numbers gives no position.
    for (const char* other : {"", " Normal termination of simulation",
                              " Solving:  Stress period:", "Stress period: 1 Time step: 1"}) {
        EXPECT_FALSE(veldra::solvingLinePosition(other).has_value()) << other;
    }

    veldra::ListFileReport report = veldra::readListFileReport(kVeldraFlowList);
    veldra::addReportedStep(report, {1, 2}); // already known from the list file
    // {2,1} is added before {1,3}, yet below 1/3 comes before 2/1: new steps are placed in period
    // and step order.
    veldra::addReportedStep(report, {2, 1});
    veldra::addReportedStep(report, {1, 3});
    ASSERT_EQ(report.steps.size(), 4u);
    EXPECT_EQ(report.steps[1].outerIterations, 100) << "a known step keeps its summary";
    EXPECT_EQ(report.steps[2].period, 1);
    EXPECT_EQ(report.steps[2].step, 3);
    EXPECT_EQ(report.steps[3].period, 2);
    // A step known only from a progress line counts as converged.
    EXPECT_TRUE(report.steps[3].converged);
}

} // namespace
