/*
 * Builds each cell's storage capacities once, from LPF's Ss and Sy and the cell geometry. In each
 * transient step it then adds storage terms to the cell equations, to the STORAGE budget row and
 * to the cell-by-cell flows. startStep must run before formulate, budget or saveCellFlows in a
 * step, because those three read the step length and transient flag that it sets. All three
 * compute the terms again through termOf rather than storing them.
 */
#include "engine/packages/storage_package.h"

namespace veldra::engine {

StoragePackage::StoragePackage(const FlowState& state) {
    const DisInput& dis = state.dis();
    const LpfInput& lpf = state.model().lpf;
    // Returning here leaves both arrays empty, so termOf must not be reached in such a model.
    if (!dis.anyTransient()) {
        return;
    }
    confined_.assign(state.cells(), 0.0);
    yield_.assign(state.cells(), 0.0);
    for (std::size_t c = 0; c < state.cells(); ++c) {
        // With STORAGECOEFFICIENT the Ss values already stand for the whole thickness, so the
        // thickness is taken as 1.
        const double thickness = lpf.storageCoefficient ? 1.0 : state.top(c) - state.bottom(c);
        confined_[c] = static_cast<float>(lpf.ss[c] * thickness * state.area(c));
        // Without Sy values, yield_ stays 0 for every cell.
        if (!lpf.sy.empty()) {
            yield_[c] = static_cast<float>(lpf.sy[c] * state.area(c));
        }
    }
}

void StoragePackage::startStep(const StepTime& time, FlowState&) {
    stepLength_ = time.length;
    transient_ = time.transient;
}

CellTerm StoragePackage::termOf(const FlowState& state, std::size_t c) const {
    const double oldHead = state.oldHead[c];
    if (state.convertible(static_cast<int>(state.layerOf(c)))) {
        const double rho1 = confined_[c] / stepLength_;
        const double rho2 = yield_[c] / stepLength_;
        const double top = state.top(c);
        // Example: top 50, old head 52, current head 48, S1/Δt 0.1, S2/Δt 2. Then sOld is 0.1 and
        // sNew is 2, so HCOF is -2 and RHS is -0.1 × 2 - 2 × 50 = -100.2, which gives a flow of
        // 4.2.
        const double sOld = oldHead > top ? rho1 : rho2;
        const double sNew = state.head[c] > top ? rho1 : rho2;
        return {c, -sNew, -sOld * (oldHead - top) - sNew * top};
    }
    const double rho = confined_[c] / stepLength_;
    return {c, -rho, -rho * oldHead};
}

void StoragePackage::formulate(const FlowState& state, CellEquations& equations) {
    if (!transient_) {
        return;
    }
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] > 0) {
            const CellTerm term = termOf(state, c);
            equations.hcof[c] += term.hcof;
            equations.rhs[c] += term.rhs;
        }
    }
}

void StoragePackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("STORAGE");
    // The row is fetched before the steady-state return, so steady steps reach it too but add
    // nothing to it.
    if (!transient_) {
        return;
    }
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] > 0) {
            const CellTerm term = termOf(state, c);
            // hcof × head - rhs is the storage flow. For a confined cell it is S/Δt (h_old - h),
            // which is positive when the head fell and water came out of storage.
            row.add(term.hcof * state.head[c] - term.rhs);
        }
    }
}

void StoragePackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    const int unit = state.model().lpf.ilpfcb;
    if (!transient_ || !sink.saves(unit)) {
        return;
    }
    std::vector<float> flows(state.cells(), 0.0F);
    for (std::size_t c = 0; c < state.cells(); ++c) {
        if (state.ibound[c] > 0) {
            const CellTerm term = termOf(state, c);
            flows[c] = static_cast<float>(term.hcof * state.head[c] - term.rhs);
        }
    }
    sink.cellArray(unit, "STORAGE", flows);
}

} // namespace veldra::engine
