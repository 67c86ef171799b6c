#pragma once

#include "engine/input/list_reader.h"
#include "engine/packages/package_registry.h"

namespace veldra::engine {

// Wells of the stress period (Layer Row Column Q): RHS -= Q in a well's cell while it is
// variable-head.
class WellPackage : public CellTermPackage {
public:
    explicit WellPackage(ListInput input);
    void startStep(const StepTime& time, FlowState& state) override;

protected:
    void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) override;

private:
    ListInput input_;
    const StressList* wells_ = nullptr;
};

// Reads the WEL file.
std::unique_ptr<FlowPackage> readWellPackage(PackageFile& file);

} // namespace veldra::engine
