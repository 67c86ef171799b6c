#pragma once

#include "engine/packages/flow_package.h"
#include "engine/packages/flow_state.h"

#include <vector>

namespace veldra::engine {

// Layer-property flow between cells: horizontal conductances (CR east, CC south) from K and the
// saturated thickness, vertical conductances (CV) between layers, the vertical flow correction,
// and convertible cells going dry. Confined layers' conductances are computed once; those that
// depend on heads are recomputed by each `formulate`. The flows it describes stay inside the
// aquifer, so it adds nothing to the budget.
class ConductancePackage : public FlowPackage {
public:
    explicit ConductancePackage(const FlowState& state);

    // Convertible cells whose saturated thickness is gone become inactive with head HDRY (no
    // rewetting); each is added to `dried`. Throws SimulationError when a constant-head cell
    // goes dry. Returns whether any cell dried.
    bool dryOut(FlowState& state, int iteration, std::vector<DryCell>& dried) const;

    void startStep(const StepTime&, FlowState&) override {}
    void formulate(const FlowState& state, CellEquations& equations) override;
    void budget(const FlowState&, VolumetricBudget&) const override {}
    // FLOW RIGHT FACE, FLOW FRONT FACE and FLOW LOWER FACE (where the grid has more than one
    // column, row, layer): the flow from each cell to its east, south and lower neighbour, zero
    // between two cells that are both constant-head or not variable-head (to ILPFCB).
    void saveCellFlows(const FlowState& state, CellFlowSink& sink) const override;

    // Conductance to the east (j+1), south (i+1) and lower (k+1) neighbour of a cell; zero
    // where there is none or either cell is inactive.
    double east(std::size_t c) const { return east_[c]; }
    double south(std::size_t c) const { return south_[c]; }
    double down(std::size_t c) const { return down_.empty() ? 0.0 : down_[c]; }

    // The head of cell c as flow from the layer above sees it: under the vertical flow
    // correction, a convertible cell's head below its top counts as the top.
    double headSeenFromAbove(const FlowState& state, std::size_t c) const;

    // Calls visit(m, conductance) for each neighbour m of cell c (west, east, north, south,
    // above, below, as far as the grid has them).
    template <class Visit>
    void forEachNeighbour(const FlowState& state, std::size_t c, Visit&& visit) const {
        const std::size_t ncol = static_cast<std::size_t>(state.ncol());
        const std::size_t layer = state.layerCells();
        const std::size_t n = c % layer;
        const std::size_t j = n % ncol;
        const std::size_t i = n / ncol;
        const std::size_t k = c / layer;
        if (j > 0) {
            visit(c - 1, east_[c - 1]);
        }
        if (j + 1 < ncol) {
            visit(c + 1, east_[c]);
        }
        if (i > 0) {
            visit(c - ncol, south_[c - ncol]);
        }
        if (i + 1 < static_cast<std::size_t>(state.nrow())) {
            visit(c + ncol, south_[c]);
        }
        if (k > 0) {
            visit(c - layer, down_[c - layer]);
        }
        if (k + 1 < static_cast<std::size_t>(state.nlay())) {
            visit(c + layer, down_[c]);
        }
    }

private:
    void computeHorizontal(const FlowState& state, int k);
    void computeVertical(const FlowState& state, int k);
    void addVerticalFlowCorrection(const FlowState& state, CellEquations& equations) const;

    const LpfInput& lpf_;
    // Kept in single precision, as MODFLOW keeps them (half the memory): they are computed in
    // double and rounded once, which changes heads far below their fourth digit.
    std::vector<float> verticalK_; // empty for a single layer
    std::vector<float> east_, south_, down_;
};

// Conductance between two cells of one layer under LAYAVG `averaging` (0 harmonic, 1
// logarithmic, 2 arithmetic thickness and logarithmic K): `length1`/`length2` the cells' extents
// along the flow, `width` across it, `k1`/`k2` their conductivities, `b1`/`b2` their saturated
// thicknesses.
double horizontalConductance(int averaging, double k1, double k2, double b1, double b2,
                             double length1, double length2, double width);

} // namespace veldra::engine
