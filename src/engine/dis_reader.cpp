/*
 * Reads the discretisation input in file order: the dimension line, the LAYCBD flags, the column
 * and row widths, the top surface, each layer's bottom (followed by a confining-bed bottom where
 * flagged), and one line per stress period. Each value is checked as it is read, and the first
 * problem goes to TextFile::fail with a message naming the item. Arrays are read through
 * ArrayReader, so every array control form it accepts works here. The calls must stay in this
 * order because each one consumes the next lines of the file.
 */
#include "engine/dis_reader.h"

#include "engine/free_format.h"
#include "model/number_format.h"

#include <algorithm>

namespace veldra::engine {

// Returns true as soon as one period is transient. An empty period list gives false.
bool DisInput::anyTransient() const {
    for (const auto& period : periods) {
        if (!period.steady) {
            return true;
        }
    }
    return false;
}

namespace {

StressPeriod readStressPeriod(TextFile& in, int number) {
    const std::string what = "stress period " + std::to_string(number);
    // PERLEN, NSTP and TSMULT are required. A missing SS/TR field leaves state empty and fails the
    // check below.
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
    // Only transient periods need a positive length; a steady-state period may have zero length.
    // Writing !(x > 0) also rejects NaN.
    if (!(period.length > 0.0) && !period.steady) {
        in.fail(what + " has a PERLEN of " + std::string(fields[0]) +
                "; a transient period needs a positive length");
    }
    if (!(period.multiplier > 0.0)) {
        in.fail(what + " has a TSMULT of " + std::string(fields[2]) + "; it must be positive");
    }
    return period;
}

// Fails on the first width that is not positive and names it from 1. For example, a zero third
// DELR entry gives "DELR of column 3 is 0".
void requirePositiveWidths(const TextFile& in, const std::vector<double>& widths,
                           const std::string& name, const std::string& unit) {
    for (std::size_t n = 0; n < widths.size(); ++n) {
        if (!(widths[n] > 0.0)) {
            in.fail(name + " of " + unit + " " + std::to_string(n + 1) + " is " +
                    formatG(widths[n]) + "; cell widths must be positive");
        }
    }
}

} // namespace

DisInput readDis(TextFile& in, ArrayReader& arrays) {
    in.skipCommentLines();
    DisInput dis;
    const auto fields = nextLineFields(in, "NLAY NROW NCOL NPER ITMUNI LENUNI", 4);
    dis.nlay = integerField(in, fields[0], "NLAY");
    dis.nrow = integerField(in, fields[1], "NROW");
    dis.ncol = integerField(in, fields[2], "NCOL");
    dis.nper = integerField(in, fields[3], "NPER");
    // ITMUNI and LENUNI are optional and default to 0.
    dis.itmuni = fields.size() > 4 ? integerField(in, fields[4], "ITMUNI") : 0;
    dis.lenuni = fields.size() > 5 ? integerField(in, fields[5], "LENUNI") : 0;
    if (dis.nlay < 1 || dis.nrow < 1 || dis.ncol < 1 || dis.nper < 1) {
        in.fail("NLAY, NROW, NCOL and NPER must all be at least 1");
    }
    dis.laycbd = readFreeIntegers(in, static_cast<std::size_t>(dis.nlay), "LAYCBD");
    // nlay is at least 1 at this point, so the last flag belongs to the bottom layer.
    if (dis.laycbd.back() != 0) {
        in.fail("the bottom layer cannot have a confining bed (LAYCBD)");
    }
    dis.delr = arrays.readReals(in, 1, dis.ncol, "DELR");
    requirePositiveWidths(in, dis.delr, "DELR", "column");
    dis.delc = arrays.readReals(in, 1, dis.nrow, "DELC");
    requirePositiveWidths(in, dis.delc, "DELC", "row");
    dis.top = arrays.readReals(in, dis.nrow, dis.ncol, "TOP");
    const std::size_t layerCells = dis.layerCells();
    dis.bottom.resize(dis.cells());
    // confiningBottom is sized only when some layer has a confining bed; otherwise it stays empty.
    if (std::any_of(dis.laycbd.begin(), dis.laycbd.end(), [](int cbd) { return cbd != 0; })) {
        dis.confiningBottom.resize(dis.cells());
    }
    for (int k = 0; k < dis.nlay; ++k) {
        const auto bottom =
            arrays.readReals(in, dis.nrow, dis.ncol, "BOTM layer " + std::to_string(k + 1));
        // Bottoms are stored layer after layer. In a 10 by 20 grid, layer 2 (k = 1) starts at
        // index 200.
        std::copy(bottom.begin(), bottom.end(), dis.bottom.begin() + k * layerCells);
        // A confining bed's bottom follows its layer's bottom in the file. It is stored at the
        // same offset, and entries for layers without a bed stay 0.
        if (dis.laycbd[static_cast<std::size_t>(k)] != 0) {
            const auto bed =
                arrays.readReals(in, dis.nrow, dis.ncol,
                                 "BOTM of the confining bed below layer " + std::to_string(k + 1));
            std::copy(bed.begin(), bed.end(), dis.confiningBottom.begin() + k * layerCells);
        }
    }
    for (int p = 0; p < dis.nper; ++p) {
        dis.periods.push_back(readStressPeriod(in, p + 1));
    }
    return dis;
}

} // namespace veldra::engine
