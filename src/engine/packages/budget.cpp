/*
 * Keeps the rows of the volumetric budget. Each step must run `startStep`, then the packages'
 * booking through `row`, then `accumulate`, in that order: rates are per step, while volumes carry
 * on across the whole run.
 */
#include "engine/packages/budget.h"

namespace veldra::engine {

void VolumetricBudget::startStep() {
    for (BudgetRow& row : rows_) {
        row.rateIn = 0.0;
        row.rateOut = 0.0;
    }
}

BudgetRow& VolumetricBudget::row(std::string_view name) {
    for (BudgetRow& row : rows_) {
        if (row.name == name) {
            return row;
        }
    }
    // Lookup is a linear search, and an unknown name is appended, so the order of first request
    // fixes the printed order.
    rows_.push_back({std::string(name)});
    return rows_.back();
}

void VolumetricBudget::accumulate(double stepLength) {
    for (BudgetRow& row : rows_) {
        row.volumeIn += row.rateIn * stepLength;
        row.volumeOut += row.rateOut * stepLength;
    }
}

VolumetricBudget::Totals VolumetricBudget::totals() const {
    Totals sum;
    for (const BudgetRow& row : rows_) {
        sum.rateIn += row.rateIn;
        sum.rateOut += row.rateOut;
        sum.volumeIn += row.volumeIn;
        sum.volumeOut += row.volumeOut;
    }
    return sum;
}

double VolumetricBudget::percentDiscrepancy(double in, double out) {
    const double mean = (in + out) / 2.0;
    // A zero mean returns 0 instead of dividing by zero. For example, in 102 and out 98 give a
    // mean of 100 and 4 percent.
    return mean == 0.0 ? 0.0 : 100.0 * (in - out) / mean;
}

} // namespace veldra::engine
