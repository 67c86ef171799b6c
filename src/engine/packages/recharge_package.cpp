/*
 * Applies recharge as a known inflow per column: startStep picks the period's arrays,
 * receivingCell chooses the column's cell under the NRCHOP option, and formulate, budget and
 * saveCellFlows each choose it again from the current IBOUND rather than keeping it. startStep
 * must come first, as period_ starts null.
 */
#include "engine/packages/recharge_package.h"

namespace veldra::engine {

RechargePackage::RechargePackage(RchInput input) : input_(std::move(input)) {}

void RechargePackage::startStep(const StepTime& time, FlowState&) {
    period_ = &input_.periods[static_cast<std::size_t>(time.period)];
}

std::optional<std::size_t> RechargePackage::receivingCell(const FlowState& state,
                                                          std::size_t column) const {
    if (input_.nrchop == 1) {
        return state.ibound[column] > 0 ? std::optional<std::size_t>(column) : std::nullopt;
    }
    if (input_.nrchop == 2) {
        const std::size_t c =
            static_cast<std::size_t>((*period_->layer)[column]) * state.layerCells() + column;
        return state.ibound[c] > 0 ? std::optional<std::size_t>(c) : std::nullopt;
    }
    // Any NRCHOP other than 1 and 2 takes this walk down the column, skipping inactive cells.
    for (int k = 0; k < state.nlay(); ++k) {
        const std::size_t c = k * state.layerCells() + column;
        if (state.ibound[c] < 0) {
            // A constant-head cell above every variable-head cell stops the walk: that column
            // takes no recharge.
            return std::nullopt;
        }
        if (state.ibound[c] > 0) {
            return c;
        }
    }
    return std::nullopt;
}

// R A of the column the cell lies in.
double RechargePackage::flux(const FlowState& state, std::size_t cell) const {
    const std::size_t column = cell % state.layerCells();
    // area takes the column index, which is the cell's index within layer 1.
    return (*period_->rate)[column] * state.area(column);
}

void RechargePackage::formulate(const FlowState& state, CellEquations& equations) {
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto c = receivingCell(state, column)) {
            // A known inflow enters as RHS -= Q; budget books the same Q as positive.
            equations.rhs[*c] -= flux(state, *c);
        }
    }
}

void RechargePackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("RECHARGE");
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto c = receivingCell(state, column)) {
            row.add(flux(state, *c));
        }
    }
}

void RechargePackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    if (!sink.saves(input_.budgetUnit)) {
        return;
    }
    std::vector<float> flows(state.layerCells(), 0.0F);
    std::vector<int> layers;
    if (input_.nrchop != 1) {
        // Layer numbers start at 1, so a column that receives nothing under NRCHOP 3 keeps layer
        // 1.
        layers.assign(state.layerCells(), 1);
    }
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        const auto c = receivingCell(state, column);
        if (c) {
            flows[column] = static_cast<float>(flux(state, *c));
        }
        if (input_.nrchop == 2) {
            // Under NRCHOP 2 the IRCH layer is written even where that cell received nothing.
            layers[column] = (*period_->layer)[column] + 1;
        } else if (input_.nrchop == 3 && c) {
            layers[column] = static_cast<int>(state.layerOf(*c)) + 1;
        }
    }
    sink.columnValues(input_.budgetUnit, "RECHARGE", layers, flows);
}

std::unique_ptr<FlowPackage> readRechargePackage(PackageFile& file) {
    return std::make_unique<RechargePackage>(readRch(file.in, file.arrays, file.model.dis));
}

} // namespace veldra::engine
