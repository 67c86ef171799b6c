/*
 * Turns per-cell storage capacities, computed once when the package is built, into one
 * head-dependent term per active cell in each transient step. startStep must run before
 * computeTerms so that the step length and the transient flag are current. Steady steps add no
 * terms.
 */
#include "engine/storage_package.h"

namespace veldra::engine {

StoragePackage::StoragePackage(const FlowState& state) : CellTermPackage(&BudgetTerms::storage) {
    const DisInput& dis = state.dis();
    const LpfInput& lpf = state.model().lpf;
    // Without a transient period the two vectors stay empty; computeTerms reads them only when the
    // step is transient.
    if (!dis.anyTransient()) {
        return;
    }
    confined_.assign(state.cells(), 0.0);
    yield_.assign(state.cells(), 0.0);
    for (std::size_t c = 0; c < state.cells(); ++c) {
        // With the storage-coefficient option, Ss already covers the whole thickness. Otherwise Ss
        // 1e-5, top 10, bottom 0 and area 100 give a capacity of 1e-2.
        const double thickness = lpf.storageCoefficient ? 1.0 : state.top(c) - state.bottom(c);
        confined_[c] = lpf.ss[c] * thickness * state.area(c);
        // Without specific yield values, the yield capacity stays 0 for every cell.
        if (!lpf.sy.empty()) {
            yield_[c] = lpf.sy[c] * state.area(c);
        }
    }
}

void StoragePackage::startStep(int, double stepLength, bool transient) {
    stepLength_ = stepLength;
    transient_ = transient;
}

void StoragePackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    if (!transient_) {
        return;
    }
    terms.reserve(state.cells()); // at most one a cell: no doubling beyond that
    for (std::size_t c = 0; c < state.cells(); ++c) {
        // Cells with an ibound of zero or below get no storage term.
        if (state.ibound[c] <= 0) {
            continue;
        }
        const double oldHead = state.oldHead[c];
        if (state.convertible(static_cast<int>(state.layerOf(c)))) {
            const double rho1 = confined_[c] / stepLength_;
            const double rho2 = yield_[c] / stepLength_;
            const double top = state.top(c);
            // With old head 12, current head 8 and top 10, the old part takes rho1 and the new
            // part rho2. That gives HCOF -rho2 and RHS -2 rho1 - 10 rho2.
            const double sOld = oldHead > top ? rho1 : rho2;
            const double sNew = state.head[c] > top ? rho1 : rho2;
            terms.push_back({c, -sNew, -sOld * (oldHead - top) - sNew * top});
        } else {
            const double rho = confined_[c] / stepLength_;
            terms.push_back({c, -rho, -rho * oldHead});
        }
    }
}

} // namespace veldra::engine
