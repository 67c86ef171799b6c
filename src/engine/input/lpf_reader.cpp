/*
 * Reads the LPF file into an LpfInput. It first reads one line holding the cell-by-cell unit,
 * HDRY, a parameter count and option words, then one value per layer for LAYTYP, LAYAVG, CHANI,
 * LAYVKA and LAYWET, then the cell arrays of each layer in turn. Which arrays a layer has in the
 * file depends on its CHANI, the layer count, whether any period is transient, LAYTYP and LAYCBD.
 * So readLpf must make its reads in exactly the order the file holds them. Each layer array comes
 * through the ArrayReader and is copied into a whole-grid vector, which is allocated when the
 * first layer arrives.
 */
#include "engine/input/lpf_reader.h"

#include "engine/input/free_format.h"

#include <algorithm>
#include <type_traits>

namespace veldra::engine {

namespace {

// Reads one nrow by ncol array and copies it into layer k's slice of target. When target holds
// floats, the single-precision reader is chosen at compile time, so the values never pass through
// double. Example: with nrow 10 and ncol 20, layer k = 2 fills target[400] to target[599].
template <class Real>
void readLayerArray(TextFile& in, ArrayReader& arrays, const DisInput& dis, int k,
                    const std::string& name, std::vector<Real>& target) {
    const std::string what = name + " layer " + std::to_string(k + 1);
    std::vector<Real> layer;
    if constexpr (std::is_same_v<Real, float>) {
        layer = arrays.readSingles(in, dis.nrow, dis.ncol, what);
    } else {
        layer = arrays.readReals(in, dis.nrow, dis.ncol, what);
    }
    // Arrays a model does not need (Sy of a steady model, say) are never allocated.
    if (target.empty()) {
        target.assign(dis.cells(), 0.0);
    }
    std::copy(layer.begin(), layer.end(), target.begin() + k * dis.layerCells());
}

void readOptions(TextFile& in, LpfInput& lpf) {
    // Option words after the three numbers are compared in upper case. Unknown words are ignored,
    // and a repeated word leaves its flag set.
    const auto fields = nextLineFields(in, "ILPFCB HDRY NPLPF", 3);
    lpf.ilpfcb = integerField(in, fields[0], "ILPFCB");
    lpf.hdry = realField(in, fields[1], "HDRY");
    const int nplpf = integerField(in, fields[2], "NPLPF");
    if (nplpf > 0) {
        in.fail("LPF parameters (NPLPF > 0) are not supported");
    }
    for (std::size_t f = 3; f < fields.size(); ++f) {
        const std::string option = upperCase(fields[f]);
        lpf.storageCoefficient = lpf.storageCoefficient || option == "STORAGECOEFFICIENT";
        lpf.constantCv = lpf.constantCv || option == "CONSTANTCV";
        lpf.thickStrt = lpf.thickStrt || option == "THICKSTRT";
        lpf.noCvCorrection = lpf.noCvCorrection || option == "NOCVCORRECTION";
        lpf.noVfc = lpf.noVfc || option == "NOVFC";
    }
}

} // namespace

LpfInput readLpf(TextFile& in, ArrayReader& arrays, const DisInput& dis) {
    in.skipCommentLines();
    LpfInput lpf;
    readOptions(in, lpf);
    const auto nlay = static_cast<std::size_t>(dis.nlay);
    // Each of these reads exactly nlay values, so the five per-layer lines must come in this
    // order.
    lpf.laytyp = readFreeIntegers(in, nlay, "LAYTYP");
    lpf.layavg = readFreeIntegers(in, nlay, "LAYAVG");
    lpf.chani = readFreeReals(in, nlay, "CHANI");
    lpf.layvka = readFreeIntegers(in, nlay, "LAYVKA");
    lpf.laywet = readFreeIntegers(in, nlay, "LAYWET");
    // The checks run only after all five per-layer lines are read, so a failure names the line
    // last read, not necessarily the line that holds the bad value.
    for (std::size_t k = 0; k < nlay; ++k) {
        if (lpf.layavg[k] < 0 || lpf.layavg[k] > 2) {
            in.fail("LAYAVG of layer " + std::to_string(k + 1) + " is " +
                    std::to_string(lpf.layavg[k]) + "; it must be 0, 1 or 2");
        }
        if (lpf.laywet[k] != 0) {
            in.fail("rewetting (LAYWET not 0) is not supported");
        }
    }

    // Decides whether the file holds Ss and Sy arrays at all; a model with only steady periods has
    // none.
    const bool transient = dis.anyTransient();
    // HANI is kept per cell only when some layer reads it (CHANI <= 0), and then holds CHANI in
    // the other layers; otherwise CHANI alone gives the anisotropy. VKA only couples layers: a
    // single layer reads it but keeps no copy.
    const bool haniPerCell =
        std::any_of(lpf.chani.begin(), lpf.chani.end(), [](double chani) { return chani <= 0.0; });
    // Example: with CHANI {1.5, -1}, the slice of layer 0 is filled with 1.5 and the slice of
    // layer 1 is read from the file. This lets anisotropy() use hani alone.
    if (haniPerCell) {
        lpf.hani.assign(dis.cells(), 0.0);
    }
    std::vector<double> unusedVka;
    // Per layer the order is HK, then HANI, VKA, Ss, Sy and VKCB. A different sequence would shift
    // every later array onto the wrong values.
    for (int k = 0; k < dis.nlay; ++k) {
        const auto layer = static_cast<std::size_t>(k);
        readLayerArray(in, arrays, dis, k, "HK", lpf.hk);
        if (lpf.chani[layer] <= 0.0) {
            readLayerArray(in, arrays, dis, k, "HANI", lpf.hani);
        } else if (haniPerCell) {
            std::fill_n(lpf.hani.begin() + k * dis.layerCells(), dis.layerCells(),
                        lpf.chani[layer]);
        }
        if (dis.nlay > 1) {
            readLayerArray(in, arrays, dis, k, "VKA", lpf.vka);
        } else {
            readLayerArray(in, arrays, dis, k, "VKA", unusedVka);
            // Swapping with a temporary gives back the buffer's capacity, which clear() would
            // keep.
            std::vector<double>().swap(unusedVka);
        }
        if (transient) {
            readLayerArray(in, arrays, dis, k, "Ss", lpf.ss);
            // Sy is read only for convertible layers (LAYTYP not 0). Once sy is allocated, the
            // cells of the other layers stay 0.
            if (lpf.laytyp[layer] != 0) {
                readLayerArray(in, arrays, dis, k, "Sy", lpf.sy);
            }
        }
        // VKCB appears only under layers that have a confining bed (LAYCBD not 0).
        if (dis.laycbd[layer] != 0) {
            readLayerArray(in, arrays, dis, k, "VKCB", lpf.vkcb);
        }
    }
    return lpf;
}

} // namespace veldra::engine
