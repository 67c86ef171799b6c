#pragma once

#include "engine/input/wel_reader.h"
#include "engine/packages/package_registry.h"

namespace veldra::engine {

// Wells of the stress period: RHS -= Q in a well's cell while it is variable-head.
class WellPackage : public CellTermPackage {
public:
    explicit WellPackage(WelInput input);
    void startStep(const StepTime& time, FlowState& state) override;

protected:
    void computeTerms(const FlowState& state, std::vector<CellTerm>& terms) override;

private:
    WelInput input_;
    const std::vector<Well>* wells_ = nullptr;
};

// Reads the WEL file.
std::unique_ptr<FlowPackage> readWellPackage(PackageFile& file);

} // namespace veldra::engine
