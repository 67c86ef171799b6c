#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <string>
#include <vector>

namespace veldra {

// What the "Output Control" page holds: the two "Save all ..." boxes and the entries of the
// period and layer lists (numbers from 1, in the order they were added, duplicates possible).
struct OutputControlChoice {
    bool saveAllPeriods = false;
    std::vector<std::string> periodEntries;
    bool saveAllLayers = false;
    std::vector<std::string> layerEntries;
};

// The OC file text and what it makes MODFLOW save: the periods (ascending) and the layers
// saved in each (ascending; every layer when the save line names none, as MODFLOW reads
// "SAVE HEAD" alone; none when no period is saved).
struct OcFileResult {
    WriterResult file;
    std::vector<int> savedPeriods;
    std::vector<int> savedLayers;
};

// Builds the OC file: heads saved as (10G11.4) on unit 45, one block per saved stress period
// at its last time step, in ascending order and each period once (MODFLOW applies a repeated
// or out-of-order block to the next time step and saves an extra array). Layers are named in
// ascending order, each once. Problems: the DIS file not written yet, an entry that is not a
// period or layer of the model.
OcFileResult buildOcFile(const ModelState& state, const OutputControlChoice& choice);

// Records what the OC file just written saves, for the results transfer.
void recordSavedOutput(ModelState& state, const OcFileResult& written);

} // namespace veldra
