#pragma once

#include "engine/packages/flow_package.h"

namespace veldra::engine {

// Wells of the stress period: RHS -= Q in a well's cell while it is variable-head.
class WellPackage : public CellTermPackage {
public:
    explicit WellPackage(const WelInput& input);
    void startStep(int period, double stepLength, bool transient) override;

protected:
    void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) override;

private:
    const WelInput& input_;
    const std::vector<Well>* wells_ = nullptr;
};

} // namespace veldra::engine
