#pragma once

#include "model/model_state.h"

#include <cstddef>

// The shape of a small model whose DIS file was written: `layers` layers of `rows` x `columns`
// square cells of `cellSize`, lower-left corner at (x, y), and `periods` stress periods of
// one time step each.
struct ModelShape {
    int rows = 2;
    int columns = 3;
    int layers = 1;
    std::size_t periods = 0;
    double cellSize = 100.0;
    double x = 0.0;
    double y = 0.0;
};

// The model state a DIS write of that shape leaves behind, with empty per-period recharge tables.
inline ModelState writtenModel(const ModelShape& shape) {
    ModelState state;
    state.disWritten = true;
    state.surfaceCount = shape.layers + 1;
    state.stressPeriodCount = static_cast<int>(shape.periods);
    state.rowCount = shape.rows;
    state.columnCount = shape.columns;
    state.cellWidth = state.cellHeight = shape.cellSize;
    state.xLowerLeft = shape.x;
    state.yLowerLeft = shape.y;
    state.timeStepCounts.assign(shape.periods, 1);
    state.rechargeKinds.assign(shape.periods, 0);
    state.rechargeConstants.assign(shape.periods, 0.0);
    return state;
}
