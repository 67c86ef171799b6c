#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldra::engine {

// One line of the volumetric budget, named as MODFLOW prints it ("STORAGE", "WELLS"): this
// step's rates and the volumes since the start, into (IN) and out of (OUT) the aquifer, each a
// non-negative amount.
struct BudgetRow {
    std::string name;
    double rateIn = 0.0, rateOut = 0.0, volumeIn = 0.0, volumeOut = 0.0;

    // Books a flow into the aquifer (positive) as IN, one out of it (negative) as OUT.
    void add(double flow) {
        if (flow > 0.0) {
            rateIn += flow;
        } else {
            rateOut -= flow;
        }
    }
};

// The budget of a run: one row per term, in the order the packages first name them (storage,
// constant head, then the registered packages in their order, which is MODFLOW's).
class VolumetricBudget {
public:
    // Zeroes the rates before the packages book a time step's flows.
    void startStep();
    // The row named `name`; a name not met before adds a row after the others. A package asks
    // for its rows at every step, also when it has no flow, so that its lines are printed.
    BudgetRow& row(std::string_view name);
    // Adds this step's rates times its length to the volumes.
    void accumulate(double stepLength);

    const std::vector<BudgetRow>& rows() const { return rows_; }

    struct Totals {
        double rateIn = 0.0, rateOut = 0.0, volumeIn = 0.0, volumeOut = 0.0;
    };
    // Sums over the rows, added in row order.
    Totals totals() const;

    static double percentDiscrepancy(double in, double out);

private:
    std::vector<BudgetRow> rows_;
};

} // namespace veldra::engine
