#pragma once

#include "engine/linear/linear_solver.h"

#include <memory>

namespace veldra::engine {

// Eigen's incomplete Cholesky factorisation. No start-up cost, but conjugate gradients need more
// iterations as the grid grows: for small models.
class EigenIcPreconditioner : public Preconditioner {
public:
    EigenIcPreconditioner();
    ~EigenIcPreconditioner() override;
    const char* name() const override { return "Eigen incomplete Cholesky"; }
    void prepare(const StructuredSystem& system, bool rebuild) override;
    void apply(const std::vector<double>& r, std::vector<double>& z) override;

private:
    struct Factorisation;
    std::unique_ptr<Factorisation> factorisation_;
};

} // namespace veldra::engine
