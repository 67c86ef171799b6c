/*
 * Computes evapotranspiration losses column by column: startStep picks the stress period's arrays,
 * candidateCell and receivingCell choose the one cell of a column that may lose water, and
 * columnTerm turns that cell's head into an HCOF/RHS pair. formulate, budget and saveCellFlows
 * each call columnTerm again over every column rather than keeping terms, so all three see the
 * cells and heads of the moment they are called. startStep must run before any of them, since
 * period_ starts null.
 */
#include "engine/packages/evapotranspiration_package.h"

namespace veldra::engine {

void EvapotranspirationPackage::startStep(const StepTime& time, FlowState&) {
    // period_ points into input_.periods, so it stays valid as long as input_ is not changed;
    // time.period is zero-based.
    period_ = &input_.periods[static_cast<std::size_t>(time.period)];
}

std::size_t EvapotranspirationPackage::candidateCell(const FlowState& state,
                                                     std::size_t column) const {
    if (input_.nevtop == 2) {
        // The IEVT value is used here as a zero-based layer index.
        return static_cast<std::size_t>((*period_->layer)[column]) * state.layerCells() + column;
    }
    if (input_.nevtop == 3) {
        for (int k = 0; k < state.nlay(); ++k) {
            const std::size_t cell = k * state.layerCells() + column;
            if (state.ibound[cell] != 0) {
                return cell;
            }
        }
    }
    // Any other NEVTOP, and NEVTOP 3 with no cell whose IBOUND is nonzero, fall back to the top
    // layer's cell.
    return column;
}

// Under NEVTOP 3 a column whose highest active cell is constant-head, or without an active cell,
// loses nothing.
std::optional<std::size_t> EvapotranspirationPackage::receivingCell(const FlowState& state,
                                                                    std::size_t column) const {
    const std::size_t c = candidateCell(state, column);
    return state.ibound[c] > 0 ? std::optional<std::size_t>(c) : std::nullopt;
}

std::optional<EvapotranspirationPackage::Term>
EvapotranspirationPackage::columnTerm(const FlowState& state, std::size_t column) const {
    const auto c = receivingCell(state, column);
    if (!c) {
        return std::nullopt;
    }
    // C = EVTR DELR DELC in single precision, as MODFLOW keeps it.
    const double rate = static_cast<float>((*period_->rate)[column] * state.area(column));
    const double surface = (*period_->surface)[column];
    const double head = state.head[*c];
    if (head >= surface) {
        return Term{*c, 0.0, rate};
    }
    const double depth = (*period_->depth)[column];
    // This also covers EXDP 0: any head below the surface then gives no term, so the division
    // below never sees a zero depth.
    if (surface - head >= depth) {
        return std::nullopt;
    }
    // Example: C 10, SURF 100, EXDP 5, h 98 gives HCOF -2 and RHS -190, so HCOF h - RHS = -6, the
    // loss 10 (1 - 2/5).
    return Term{*c, -rate / depth, rate - rate * surface / depth};
}

void EvapotranspirationPackage::formulate(const FlowState& state, CellEquations& equations) {
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto term = columnTerm(state, column)) {
            equations.hcof[term->cell] += term->hcof;
            equations.rhs[term->cell] += term->rhs;
        }
    }
}

void EvapotranspirationPackage::budget(const FlowState& state, VolumetricBudget& budget) const {
    BudgetRow& row = budget.row("ET");
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto term = columnTerm(state, column)) {
            // For a positive rate HCOF h - RHS is negative, so ET books as an outflow.
            row.add(term->hcof * state.head[term->cell] - term->rhs);
        }
    }
}

void EvapotranspirationPackage::saveCellFlows(const FlowState& state, CellFlowSink& sink) const {
    if (!sink.saves(input_.budgetUnit)) {
        return;
    }
    std::vector<float> flows(state.layerCells(), 0.0F);
    std::vector<int> layers;
    if (input_.nevtop != 1) {
        layers.resize(state.layerCells());
    }
    for (std::size_t column = 0; column < state.layerCells(); ++column) {
        if (const auto term = columnTerm(state, column)) {
            flows[column] = static_cast<float>(term->hcof * state.head[term->cell] - term->rhs);
        }
        if (!layers.empty()) {
            // The layer is written even for a column that loses nothing, taken from the candidate
            // cell and made 1-based.
            layers[column] = static_cast<int>(state.layerOf(candidateCell(state, column))) + 1;
        }
    }
    sink.columnValues(input_.budgetUnit, "ET", layers, flows);
}

std::unique_ptr<FlowPackage> readEvapotranspirationPackage(PackageFile& file) {
    return std::make_unique<EvapotranspirationPackage>(
        readEvt(file.in, file.arrays, file.model.dis));
}

} // namespace veldra::engine
