#pragma once

#include "model/model_state.h"
#include "results/transfer2gis.h"

#include <optional>
#include <string>

namespace veldra {

// Why the heads cannot be transferred yet (no project, or no OC file saving any heads);
// nothing when the transfer can start.
std::optional<std::string> transferPrecondition(const ModelState& state);

// Points `transfer` at the project's head file and exchange directory, with the model grid and
// the counts of saved periods and layers of the OC file last written.
void prepareTransfer(transferResults& transfer, const ModelState& state);

} // namespace veldra
