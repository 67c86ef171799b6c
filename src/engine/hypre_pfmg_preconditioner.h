#pragma once

#include "engine/linear_solver.h"

#include <memory>

namespace veldra::engine {

// One V-cycle of hypre's structured multigrid (PFMG): conjugate gradients then need about as
// many iterations on a million cells as on a thousand. Starts MPI (as a single process) on first
// use. The grid, matrix and vectors are kept while the grid stays the same; the multigrid
// hierarchy is rebuilt only when asked.
class HyprePfmgPreconditioner : public Preconditioner {
public:
    HyprePfmgPreconditioner();
    ~HyprePfmgPreconditioner() override;
    const char* name() const override { return "hypre structured multigrid (PFMG)"; }
    void prepare(const StructuredSystem& system, bool rebuild) override;
    void apply(const std::vector<double>& r, std::vector<double>& z) override;

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

} // namespace veldra::engine
