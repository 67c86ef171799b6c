/*
 * Connects the model state to a transfer. transferPrecondition gives the reason the heads cannot
 * be transferred yet, and prepareTransfer copies the head file path, exchange directory, grid
 * geometry, saved counts and length unit into a transferResults.
 */
#include "results/transfer_setup.h"

#include "model/project_workspace.h"
#include "results/model_run.h"

namespace veldra {

std::optional<std::string> transferPrecondition(const ModelState& state) {
    if (auto noProject = missingProjectProblem(state)) {
        return noProject;
    }
    // With either count at zero, analyze_file_content would write nothing, so the transfer is
    // refused here with a message instead.
    if (state.savedPeriodCount <= 0 || state.savedLayerCount <= 0) {
        return "No heads are saved: choose the stress periods and layers to save on the "
               "\"Output Control\" page, write its file and run MODFLOW first";
    }
    return std::nullopt;
}

void prepareTransfer(transferResults& transfer, const ModelState& state) {
    transfer.setFile(headFilePath(state).string(), state.exchangeDirectory);
    transfer.setGridParams(state.columnCount, state.rowCount, state.savedPeriodCount,
                           state.savedLayerCount, state.xLowerLeft, state.yLowerLeft,
                           state.cellWidth);
    transfer.setLengthUnit(state.lengthFactor, state.lengthUnitName);
}

} // namespace veldra
