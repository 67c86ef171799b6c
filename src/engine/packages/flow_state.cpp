/*
 * Builds the shared flow state from the model: IBOUND reduced to its sign, starting heads with
 * HNOFLO in inactive cells, and per-layer flags for how saturated thickness is found, which top
 * and saturatedThickness then read.
 */
#include "engine/packages/flow_state.h"

#include "engine/input/input_error.h"

#include <algorithm>
#include <string>

namespace veldra::engine {

namespace {

std::vector<std::int8_t> signsOf(const std::vector<int>& values) {
    std::vector<std::int8_t> signs(values.size());
    std::transform(values.begin(), values.end(), signs.begin(),
                   [](int value) { return static_cast<std::int8_t>((value > 0) - (value < 0)); });
    return signs;
}

} // namespace

FlowState::FlowState(const Model& model)
    : ibound(signsOf(model.bas.ibound)), head(model.bas.strt), model_(model), nlay_(model.dis.nlay),
      nrow_(model.dis.nrow), ncol_(model.dis.ncol), layerCells_(model.dis.layerCells()),
      cells_(model.dis.cells()) {
    for (std::size_t c = 0; c < cells_; ++c) {
        // Only cells with a nonzero IBOUND are checked for a top below their bottom.
        if (ibound[c] == 0) {
            head[c] = model.bas.hnoflo;
        } else if (top(c) < bottom(c)) {
            // Example: with 4 columns and 12 cells a layer, c 17 is layer 2, and n 5 gives row 2,
            // column 2.
            const std::size_t n = c % layerCells_;
            throw InputError(model.nameFile.find("DIS")->fileName, 0,
                             "the cell at layer " + std::to_string(layerOf(c) + 1) + ", row " +
                                 std::to_string(n / ncol_ + 1) + ", column " +
                                 std::to_string(n % ncol_ + 1) + " has its top below its bottom");
        }
    }
    convertible_.resize(static_cast<std::size_t>(nlay_));
    thickFromStart_.resize(static_cast<std::size_t>(nlay_));
    for (int k = 0; k < nlay_; ++k) {
        const int type = model.lpf.laytyp[static_cast<std::size_t>(k)];
        const bool fromStart = type < 0 && model.lpf.thickStrt;
        thickFromStart_[static_cast<std::size_t>(k)] = fromStart;
        // The two flags are never both set, so saturatedThickness takes exactly one of its three
        // ways.
        convertible_[static_cast<std::size_t>(k)] = type != 0 && !fromStart;
    }
}

// The top of layer 1 is TOP; a lower layer's top is the bottom of the confining bed above it,
// or of the layer above when there is none.
double FlowState::top(std::size_t c) const {
    const std::size_t k = layerOf(c);
    if (k == 0) {
        return dis().top[c];
    }
    const std::size_t above = c - layerCells_;
    return dis().laycbd[k - 1] != 0 ? dis().confiningBottom[above] : dis().bottom[above];
}

double FlowState::saturatedThickness(std::size_t c) const {
    const int k = static_cast<int>(layerOf(c));
    if (convertible(k)) {
        // Example: top 10, bottom 0: head 7 gives 7, head 12 gives 10; a head below the bottom
        // gives a negative thickness.
        return std::min(head[c], top(c)) - bottom(c);
    }
    if (thicknessFromStart(k)) {
        // This uses BAS's STRT, not the current head, so the thickness stays fixed through the
        // run.
        return model_.bas.strt[c] - bottom(c);
    }
    return top(c) - bottom(c);
}

} // namespace veldra::engine
