#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace veldra::engine {

// Everything the engine reads from the package files. Layer arrays are stored layer after
// layer, each row after row (index (k * nrow + i) * ncol + j, all zero-based). The arrays the
// engine keeps to the end of a run (elevations, K, recharge) are single precision, as MODFLOW
// keeps them: half the memory, and the same values MODFLOW computes with.

struct StressPeriod {
    double length = 0.0;
    int steps = 1;
    double multiplier = 1.0;
    bool steady = true;
};

struct DisInput {
    int nlay = 0, nrow = 0, ncol = 0, nper = 0, itmuni = 0, lenuni = 0;
    std::vector<int> laycbd;
    std::vector<double> delr, delc;
    std::vector<float> top;             // nrow * ncol
    std::vector<float> bottom;          // per cell of every layer
    std::vector<float> confiningBottom; // per cell; only layers with LAYCBD != 0 are used
    std::vector<StressPeriod> periods;

    std::size_t layerCells() const { return static_cast<std::size_t>(nrow) * ncol; }
    std::size_t cells() const { return layerCells() * static_cast<std::size_t>(nlay); }
    bool anyTransient() const;
};

struct BasInput {
    std::vector<int> ibound;
    double hnoflo = 0.0;
    std::vector<double> strt;
};

struct LpfInput {
    int ilpfcb = 0;
    double hdry = -1e30;
    bool storageCoefficient = false, constantCv = false, thickStrt = false, noCvCorrection = false,
         noVfc = false;
    std::vector<int> laytyp, layavg, layvka, laywet;
    std::vector<double> chani;
    // Per cell; empty when not needed: hani when no layer reads HANI (CHANI gives the
    // anisotropy), vka with a single layer, ss and sy without transient periods.
    std::vector<float> hk, hani, vkcb;
    std::vector<double> vka, ss, sy; // released once the packages hold their terms

    // The ratio of row-direction to column-direction K of a cell in layer k.
    double anisotropy(std::size_t cell, std::size_t k) const {
        return hani.empty() ? chani[k] : hani[cell];
    }
};

struct PcgInput {
    int mxiter = 0, iter1 = 0, npcond = 1;
    double hclose = 0.0, rclose = 0.0, relax = 1.0, damp = 1.0, dampTransient = 1.0;
};

// One PERIOD/STEP block of output control.
struct OcBlock {
    int period = 0, step = 0;
    bool saveHead = false;
    std::vector<int> headLayers; // zero-based, ascending; empty means every layer
    bool saveDrawdown = false;
    std::vector<int> drawdownLayers; // as headLayers
    bool printBudget = false;
    bool saveBudget = false; // the cell-by-cell flows, to each package's budget unit
};

// Where and how heads or drawdowns are saved: `HEAD SAVE UNIT n`, `HEAD SAVE FORMAT fmt [LABEL]`.
struct OcArraySaving {
    int unit = 0;
    std::string format; // empty: unformatted (binary)
    bool label = false;
};

struct OcInput {
    OcArraySaving head, drawdown;
    bool compactBudget = false; // COMPACT BUDGET: list and layer forms with a time header
    std::vector<OcBlock> blocks;
};

} // namespace veldra::engine
