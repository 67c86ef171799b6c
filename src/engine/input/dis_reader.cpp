/*
 * Reads the DIS input into a DisInput. The header gives the grid counts and optional units. Before
 * any array is read, the grid must have no more than INT_MAX cells and an estimated footprint
 * within physical memory. Then come LAYCBD, DELR and DELC (which must be positive), TOP, the BOTM
 * of each layer with an extra BOTM after each layer that has a confining bed, and finally one line
 * for each of the NPER stress periods.
 */
#include "engine/input/dis_reader.h"

#include "engine/input/free_format.h"
#include "model/number_format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unistd.h>

namespace veldra::engine {

// Returns true at the first period that is not steady state, and false when every period is steady
// or there are no periods.
bool DisInput::anyTransient() const {
    for (const auto& period : periods) {
        if (!period.steady) {
            return true;
        }
    }
    return false;
}

namespace {

// Parses "PERLEN NSTP TSMULT SS/TR", with SS/TR accepted in any case. nextLineFields asks for only
// three fields, but a missing fourth leaves an empty state, and that fails the SS/TR check just
// below.
StressPeriod readStressPeriod(TextFile& in, int number) {
    const std::string what = "stress period " + std::to_string(number);
    const auto fields = nextLineFields(in, what + " (PERLEN NSTP TSMULT SS/TR)", 3);
    StressPeriod period;
    period.length = realField(in, fields[0], "PERLEN");
    period.steps = integerField(in, fields[1], "NSTP");
    period.multiplier = realField(in, fields[2], "TSMULT");
    const std::string state = fields.size() > 3 ? upperCase(fields[3]) : std::string();
    if (state != "SS" && state != "TR") {
        in.fail(what + " is neither steady state (SS) nor transient (TR)");
    }
    period.steady = state == "SS";
    if (period.steps < 1) {
        in.fail(what + " has NSTP " + std::to_string(period.steps) + "; at least 1 is needed");
    }
    // A steady-state period may have a zero or negative PERLEN; only a transient one must be
    // positive.
    if (!(period.length > 0.0) && !period.steady) {
        in.fail(what + " has a PERLEN of " + excerpt(fields[0]) +
                "; a transient period needs a positive length");
    }
    // TSMULT must be positive in every period, steady or transient.
    if (!(period.multiplier > 0.0)) {
        in.fail(what + " has a TSMULT of " + excerpt(fields[2]) + "; it must be positive");
    }
    return period;
}

void requirePositiveWidths(const TextFile& in, const std::vector<double>& widths,
                           const std::string& name, const std::string& unit) {
    for (std::size_t n = 0; n < widths.size(); ++n) {
        // Rejects zero and negative widths, and reports the column or row 1-based, as in "DELR of
        // column 3".
        if (!(widths[n] > 0.0)) {
            in.fail(name + " of " + unit + " " + std::to_string(n + 1) + " is " +
                    formatG(widths[n]) + "; cell widths must be positive");
        }
    }
}

// What a run holds per cell, roughly: the model's arrays (elevations, starting heads,
// conductivities, storage), the solution's (heads, conductances, right-hand side, residual)
// and the linear solver's matrix and multigrid levels.
constexpr double kBytesPerCell = 400.0;

// Grid size for error messages, using the singular "layer" when nlay is 1, as in "1 layer x 10
// rows x 20 columns".
std::string layersRowsColumns(const DisInput& dis) {
    return std::to_string(dis.nlay) + (dis.nlay == 1 ? " layer x " : " layers x ") +
           std::to_string(dis.nrow) + " rows x " + std::to_string(dis.ncol) + " columns";
}

// The number of cells in full, or in E form when it is beyond even 64-bit integers.
std::string cellCount(const DisInput& dis) {
    // Multiplies in unsigned 64-bit with overflow checks and falls back to formatG of the double
    // product only on overflow. Its one caller runs after NLAY, NROW and NCOL are known to be at
    // least 1, so the unsigned casts keep their values.
    unsigned long long layer = 0;
    unsigned long long all = 0;
    if (__builtin_mul_overflow(static_cast<unsigned long long>(dis.nrow),
                               static_cast<unsigned long long>(dis.ncol), &layer) ||
        __builtin_mul_overflow(layer, static_cast<unsigned long long>(dis.nlay), &all)) {
        return formatG(static_cast<double>(dis.nlay) * dis.nrow * dis.ncol);
    }
    return std::to_string(all);
}

// Below 10 GB the figure is rounded up to one decimal, so 1.23e9 bytes gives ceil(12.3) / 10 =
// 1.3, "1.3 GB". From 10 GB up it is rounded to the nearest whole number, so 25.4e9 gives "25 GB".
std::string gigabytes(double bytes) {
    const double gb = bytes / 1e9;
    return (gb < 10 ? formatG(std::ceil(gb * 10) / 10) : std::to_string(std::llround(gb))) + " GB";
}

// sysconf returns -1 when it cannot answer, so any non-positive result yields 0. The caller reads
// 0 as unknown and skips the memory check.
double physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<double>(pages) * pageSize : 0.0;
}

// Refuses, before anything of the grid is allocated, a grid whose cells the engine cannot index
// or whose arrays would not fit into this machine's memory.
void requireGridFits(const TextFile& in, const DisInput& dis) {
    // Computed in double so the product cannot overflow. For example, 1000 x 1000 x 1000 cells is
    // 1e9, which is below INT_MAX and passes the first check, but it needs 4e11 bytes (about 400
    // GB), which the memory check then compares with this machine.
    const double cells = static_cast<double>(dis.nlay) * dis.nrow * dis.ncol;
    const double needed = cells * kBytesPerCell;
    const std::string grid =
        "the grid of " + layersRowsColumns(dis) + " has " + cellCount(dis) + " cells";
    if (cells > INT_MAX) {
        in.fail(grid + " (it would need about " + gigabytes(needed) +
                " of memory); the engine holds at most " + std::to_string(INT_MAX) + " cells");
    }
    const double available = physicalMemory();
    // When physical memory is unknown (0), only the INT_MAX cell limit applies.
    if (available > 0 && needed > available) {
        in.fail(grid + " and would need about " + gigabytes(needed) +
                " of memory; this machine has " + gigabytes(available));
    }
}

} // namespace

DisInput readDis(TextFile& in, ArrayReader& arrays) {
    in.skipCommentLines();
    DisInput dis;
    // Only the first four fields are required; ITMUNI and LENUNI default to 0 when absent.
    const auto fields = nextLineFields(in, "NLAY NROW NCOL NPER ITMUNI LENUNI", 4);
    dis.nlay = integerField(in, fields[0], "NLAY");
    dis.nrow = integerField(in, fields[1], "NROW");
    dis.ncol = integerField(in, fields[2], "NCOL");
    dis.nper = integerField(in, fields[3], "NPER");
    dis.itmuni = fields.size() > 4 ? integerField(in, fields[4], "ITMUNI") : 0;
    dis.lenuni = fields.size() > 5 ? integerField(in, fields[5], "LENUNI") : 0;
    if (dis.nlay < 1 || dis.nrow < 1 || dis.ncol < 1 || dis.nper < 1) {
        in.fail("NLAY, NROW, NCOL and NPER must all be at least 1");
    }
    // Must come before LAYCBD and the arrays are read, so an oversized grid is refused before any
    // of its arrays are allocated.
    requireGridFits(in, dis);
    dis.laycbd = readFreeIntegers(in, static_cast<std::size_t>(dis.nlay), "LAYCBD");
    // laycbd has exactly nlay entries and nlay is at least 1 here, so back() is the bottom layer.
    if (dis.laycbd.back() != 0) {
        in.fail("the bottom layer cannot have a confining bed (LAYCBD)");
    }
    dis.delr = arrays.readReals(in, 1, dis.ncol, "DELR");
    requirePositiveWidths(in, dis.delr, "DELR", "column");
    dis.delc = arrays.readReals(in, 1, dis.nrow, "DELC");
    requirePositiveWidths(in, dis.delc, "DELC", "row");
    dis.top = arrays.readSingles(in, dis.nrow, dis.ncol, "TOP");
    const std::size_t layerCells = dis.layerCells();
    dis.bottom.resize(dis.cells());
    // confiningBottom stays empty when no layer has a confining bed. Otherwise it covers the whole
    // grid, but only layers with a nonzero LAYCBD are filled, and the rest stay 0.
    if (std::any_of(dis.laycbd.begin(), dis.laycbd.end(), [](int cbd) { return cbd != 0; })) {
        dis.confiningBottom.resize(dis.cells());
    }
    for (int k = 0; k < dis.nlay; ++k) {
        const auto bottom =
            arrays.readSingles(in, dis.nrow, dis.ncol, "BOTM layer " + std::to_string(k + 1));
        std::copy(bottom.begin(), bottom.end(), dis.bottom.begin() + k * layerCells);
        // In the file, a confining bed's BOTM directly follows the BOTM of the layer above it, so
        // this read must happen inside the layer loop.
        if (dis.laycbd[static_cast<std::size_t>(k)] != 0) {
            const auto bed = arrays.readSingles(in, dis.nrow, dis.ncol,
                                                "BOTM of the confining bed below layer " +
                                                    std::to_string(k + 1));
            std::copy(bed.begin(), bed.end(), dis.confiningBottom.begin() + k * layerCells);
        }
    }
    for (int p = 0; p < dis.nper; ++p) {
        dis.periods.push_back(readStressPeriod(in, p + 1));
    }
    return dis;
}

} // namespace veldra::engine
