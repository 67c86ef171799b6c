/*
 * Reads the BAS6 input into a BasInput. The options line, after any comment lines, must contain
 * FREE in any letter case. Then come IBOUND for each layer, one HNOFLO value and STRT for each
 * layer. Each layer array is copied into a flat array sized for the whole grid.
 */
#include "engine/input/bas_reader.h"

#include "engine/input/free_format.h"

namespace veldra::engine {

BasInput readBas(TextFile& in, ArrayReader& arrays, const DisInput& dis) {
    in.skipCommentLines();
    bool free = false;
    for (const auto& option : splitFields(in.nextLine("the BAS6 options"))) {
        free = free || upperCase(option) == "FREE";
    }
    if (!free) {
        in.fail("the BAS6 options lack FREE; fixed-format BAS6 input is not supported");
    }
    BasInput bas;
    const std::size_t layerCells = dis.layerCells();
    bas.ibound.resize(dis.cells());
    for (int k = 0; k < dis.nlay; ++k) {
        const auto layer =
            arrays.readIntegers(in, dis.nrow, dis.ncol, "IBOUND layer " + std::to_string(k + 1));
        // Layer k starts at offset k * layerCells, so the third layer (k = 2) of a 3 x 4 grid
        // fills cells 24 to 35.
        std::copy(layer.begin(), layer.end(), bas.ibound.begin() + k * layerCells);
    }
    bas.hnoflo = readFreeReals(in, 1, "HNOFLO")[0];
    bas.strt.resize(dis.cells());
    for (int k = 0; k < dis.nlay; ++k) {
        const auto layer =
            arrays.readReals(in, dis.nrow, dis.ncol, "STRT layer " + std::to_string(k + 1));
        std::copy(layer.begin(), layer.end(), bas.strt.begin() + k * layerCells);
    }
    return bas;
}

} // namespace veldra::engine
