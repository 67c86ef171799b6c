#pragma once

namespace veldra::engine {

// The flow terms the budget lists, each as a non-negative amount.
struct BudgetTerms {
    double storage = 0.0, constantHead = 0.0, wells = 0.0, recharge = 0.0;
    double total() const { return storage + constantHead + wells + recharge; }
};

// Rates of one time step and volumes since the start, into (IN) and out of (OUT) the aquifer.
struct VolumetricBudget {
    BudgetTerms rateIn, rateOut, volumeIn, volumeOut;

    // Adds this step's rates times its length to the volumes.
    void accumulate(double stepLength);
    static double percentDiscrepancy(double in, double out);
};

} // namespace veldra::engine
