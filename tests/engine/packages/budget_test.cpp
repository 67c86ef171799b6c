// The budget's rows: named by the packages, kept in the order first named, rates per step and
// volumes over the run.
#include "engine/packages/budget.h"

#include <gtest/gtest.h>

namespace {

using namespace veldra::engine;

TEST(VolumetricBudget, RowsInTheOrderFirstNamedWithRatesPerStepAndVolumesOverTheRun) {
    VolumetricBudget budget;
    budget.startStep();
    budget.row("STORAGE").add(2.0);
    budget.row("WELLS").add(-3.0);
    budget.row("STORAGE").add(-0.5);
    budget.accumulate(10.0);
    // A second step books only wells; storage keeps its volumes and its place.
    budget.startStep();
    budget.row("WELLS").add(1.0);
    budget.row("STORAGE");
    budget.accumulate(5.0);

    ASSERT_EQ(budget.rows().size(), 2u);
    const BudgetRow& storage = budget.rows()[0];
    const BudgetRow& wells = budget.rows()[1];
    EXPECT_EQ(storage.name, "STORAGE");
    EXPECT_EQ(wells.name, "WELLS");
    EXPECT_EQ(storage.rateIn + storage.rateOut, 0.0);
    EXPECT_DOUBLE_EQ(storage.volumeIn, 20.0);
    EXPECT_DOUBLE_EQ(storage.volumeOut, 5.0);
    EXPECT_DOUBLE_EQ(wells.rateIn, 1.0);
    EXPECT_DOUBLE_EQ(wells.volumeIn, 5.0);
    EXPECT_DOUBLE_EQ(wells.volumeOut, 30.0);

    const VolumetricBudget::Totals total = budget.totals();
    EXPECT_DOUBLE_EQ(total.rateIn, 1.0);
    EXPECT_DOUBLE_EQ(total.volumeIn, 25.0);
    EXPECT_DOUBLE_EQ(total.volumeOut, 35.0);
    EXPECT_DOUBLE_EQ(VolumetricBudget::percentDiscrepancy(total.volumeIn, total.volumeOut),
                     100.0 * -10.0 / 30.0);
}

} // namespace
