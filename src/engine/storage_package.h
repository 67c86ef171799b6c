#pragma once

#include "engine/flow_package.h"

namespace veldra::engine {

// Storage in transient steps. Confined: S = Ss (TOP - BOT) A (Ss A with STORAGECOEFFICIENT),
// HCOF -= S/Δt, RHS -= S/Δt h_old. Convertible: S1 = Ss (TOP - BOT) A above the top, S2 = Sy A
// below it, chosen by the old head for the old part and by the current head for the new part:
// HCOF -= S_new/Δt, RHS -= S_old/Δt (h_old - TOP) + S_new/Δt TOP. Steady steps have none.
class StoragePackage : public CellTermPackage {
public:
    explicit StoragePackage(const FlowState& state);
    void startStep(int period, double stepLength, bool transient) override;

protected:
    void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) override;

private:
    std::vector<double> confined_, yield_; // S1 and S2 per cell; empty without transient periods
    double stepLength_ = 0.0;
    bool transient_ = false;
};

} // namespace veldra::engine
