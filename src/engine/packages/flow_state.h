#pragma once

#include "engine/input/model.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace veldra::engine {

// A failure during the simulation that is not an input error (a constant-head cell going dry).
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DryCell {
    int layer = 0, row = 0, col = 0; // zero-based
    int iteration = 0;
};

// The grid and the state every package reads: cell geometry, which cells take part (IBOUND,
// changed as cells go dry), the current heads and those at the start of the time step.
class FlowState {
public:
    // Takes IBOUND and the starting heads from BAS (HNOFLO in inactive cells); throws InputError
    // for a cell whose top lies below its bottom.
    explicit FlowState(const Model& model);

    const Model& model() const { return model_; }
    const DisInput& dis() const { return model_.dis; }
    int nlay() const { return nlay_; }
    int nrow() const { return nrow_; }
    int ncol() const { return ncol_; }
    std::size_t layerCells() const { return layerCells_; }
    std::size_t cells() const { return cells_; }

    std::size_t index(int k, int i, int j) const {
        return (static_cast<std::size_t>(k) * nrow_ + i) * ncol_ + j;
    }
    std::size_t layerOf(std::size_t c) const { return c / layerCells_; }
    double area(std::size_t c) const {
        const std::size_t inLayer = c % layerCells_;
        return dis().delr[inLayer % ncol_] * dis().delc[inLayer / ncol_];
    }
    double top(std::size_t c) const;
    double bottom(std::size_t c) const { return dis().bottom[c]; }
    // A convertible layer's saturated thickness follows the head (LAYTYP != 0, except a negative
    // LAYTYP with THICKSTRT, which is confined with the thickness from the starting heads).
    bool convertible(int k) const { return convertible_[static_cast<std::size_t>(k)] != 0; }
    bool thicknessFromStart(int k) const {
        return thickFromStart_[static_cast<std::size_t>(k)] != 0;
    }
    double saturatedThickness(std::size_t c) const;

    // 1 variable head, -1 constant head, 0 inactive or dry: only IBOUND's sign matters, so one
    // byte a cell.
    std::vector<std::int8_t> ibound;
    std::vector<double> head;
    // At the start of the current time step; single precision, as MODFLOW keeps them (only
    // storage reads them).
    std::vector<float> oldHead;

private:
    const Model& model_;
    int nlay_, nrow_, ncol_;
    std::size_t layerCells_, cells_;
    std::vector<char> convertible_, thickFromStart_;
};

} // namespace veldra::engine
