#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <optional>
#include <string>
#include <vector>

namespace veldra {

// Factor from the recharge unit at `selection` ("mm/a", "cm/d", "mm/d", "m/s", "m/d") to m/s;
// nothing when no unit is chosen (a negative selection) or the selection is unknown.
std::optional<double> rechargeUnitFactor(int selection);

// Builds the RCH file: recharge into the highest active cell (NRCHOP 3), one array per stress
// period of the DIS file last written, converted to m/s. Entry n of `rechargeEntries` (the
// page's list) belongs to stress period n + 1; its kind and constant come from the model
// state's recharge tables: a constant is written as "CONSTANT value", a distribution file is
// read as an ESRI ASCII grid of the model grid's size. Problems (DIS not written, no unit,
// missing entries, unreadable or wrongly sized grids) name the stress period and file.
WriterResult buildRchFile(const ModelState& state, const std::vector<std::string>& rechargeEntries,
                          int rechargeUnitSelection);

} // namespace veldra
