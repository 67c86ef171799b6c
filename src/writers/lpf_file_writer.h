#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// The entries of the Parameters page's lists; entry n is layer n + 1. An entry is
// "CONSTANT <value>" (its value kept in the model state's constants table) or the path of a
// distribution grid.
struct LayerPropertyLists {
    std::vector<std::string> horConduct;
    std::vector<std::string> vertConduct;
    std::vector<std::string> specStorage;
    std::vector<std::string> specYield;
};

// The LAYTYP tokens collected by the horizontal-conductivity inserts, in layer order.
std::vector<std::string> layerTypeTokenList(std::string_view layerTypeTokens);

// LAYTYP 0 ("0", "00") is confined; any other value makes the layer convertible.
bool isConvertibleLayerToken(std::string_view token);

// The layer property flow (LPF) file: the header with LAYTYP, LAYAVG, CHANI, LAYVKA and LAYWET,
// then per layer HK and VKA, and when some stress period is transient SS and, for a
// convertible layer, SY right after its SS (MODFLOW reads Ss and Sy only then). Each array is
// a constant or a distribution grid of the model grid's size. Problems name the layer and the
// list; with any problem nothing is written.
WriterResult buildLpfFile(const LayerPropertyLists& lists, const ModelState& state);

} // namespace veldra
