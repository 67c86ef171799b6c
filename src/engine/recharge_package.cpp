/*
 * Adds areal recharge once for each column of cells. receivingCell chooses the layer according to
 * NRCHOP, and computeTerms turns each column's rate times the cell area into a fixed inflow.
 * startStep must first select the period's input.
 */
#include "engine/recharge_package.h"

namespace veldra::engine {

RechargePackage::RechargePackage(const RchInput& input)
    : CellTermPackage(&BudgetTerms::recharge), input_(input) {}

void RechargePackage::startStep(int period, double, bool) {
    period_ = &input_.periods[static_cast<std::size_t>(period)];
}

std::optional<std::size_t> RechargePackage::receivingCell(const FlowState& state,
                                                          std::size_t column) const {
    // Option 1 uses the top layer only: a column index is also the index of that column's cell in
    // layer 1.
    if (input_.nrchop == 1) {
        return state.ibound[column] > 0 ? std::optional<std::size_t>(column) : std::nullopt;
    }
    if (input_.nrchop == 2) {
        const std::size_t c =
            static_cast<std::size_t>((*period_->layer)[column]) * state.layerCells() + column;
        return state.ibound[c] > 0 ? std::optional<std::size_t>(c) : std::nullopt;
    }
    // Otherwise the highest variable-head cell receives the recharge. Inactive cells are passed
    // over, and a constant-head cell above stops the search, so the column then receives nothing.
    for (int k = 0; k < state.nlay(); ++k) {
        const std::size_t c = k * state.layerCells() + column;
        if (state.ibound[c] < 0) {
            return std::nullopt;
        }
        if (state.ibound[c] > 0) {
            return c;
        }
    }
    return std::nullopt;
}

void RechargePackage::computeTerms(const FlowState& state, std::vector<CellTerm>& terms) {
    const std::vector<double>& rate = *period_->rate;
    terms.reserve(state.layerCells()); // at most one a column: no doubling beyond that
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto c = receivingCell(state, column)) {
            terms.push_back({*c, 0.0, -rate[column] * state.area(column)});
        }
    }
}

} // namespace veldra::engine
