#include "engine/packages/budget.h"

namespace veldra::engine {

namespace {

void addScaled(BudgetTerms& target, const BudgetTerms& rates, double factor) {
    target.storage += rates.storage * factor;
    target.constantHead += rates.constantHead * factor;
    target.wells += rates.wells * factor;
    target.recharge += rates.recharge * factor;
}

} // namespace

void VolumetricBudget::accumulate(double stepLength) {
    addScaled(volumeIn, rateIn, stepLength);
    addScaled(volumeOut, rateOut, stepLength);
}

double VolumetricBudget::percentDiscrepancy(double in, double out) {
    const double mean = (in + out) / 2.0;
    return mean == 0.0 ? 0.0 : 100.0 * (in - out) / mean;
}

} // namespace veldra::engine
