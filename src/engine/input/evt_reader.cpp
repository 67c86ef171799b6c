/*
 * Reads the EVT input. The NEVTOP IEVTCB header may be preceded by a PARAMETER line, which must
 * declare no parameters. For each stress period there is then a flag line, followed by the SURF,
 * EVTR and EXDP arrays (and IEVT when NEVTOP is 2) whose flags are at least 0. One EvtPeriod is
 * carried from period to period, so an array with a negative flag keeps the previous period's
 * shared pointer and is not read or copied again.
 */
#include "engine/input/evt_reader.h"

#include "engine/input/free_format.h"

#include <string>

namespace veldra::engine {

namespace {

using Singles = std::shared_ptr<const std::vector<float>>;

// Reads a real array when its flag is >= 0, else keeps the previous period's.
void readOrReuse(TextFile& in, ArrayReader& arrays, const DisInput& dis, int flag,
                 const std::string& flagName, const std::string& name, const std::string& period,
                 Singles& current) {
    // A fresh shared vector replaces current, while periods already stored keep their pointer to
    // the old array.
    if (flag >= 0) {
        current = std::make_shared<const std::vector<float>>(
            arrays.readSingles(in, dis.nrow, dis.ncol, name + period));
    } else if (!current) {
        in.fail(flagName + " < 0 in the first stress period: there is no " + name + " to reuse");
    }
}

// Checks that every IEVT value names a layer from 1 to nlay and makes it zero-based in place, so
// IEVT 3 in a 5-layer grid is stored as 2.
std::shared_ptr<const std::vector<int>> readLayers(TextFile& in, ArrayReader& arrays,
                                                   const DisInput& dis, const std::string& period) {
    auto layers = arrays.readIntegers(in, dis.nrow, dis.ncol, "IEVT" + period);
    for (int& layer : layers) {
        if (layer < 1 || layer > dis.nlay) {
            in.fail("IEVT" + period + " names layer " + std::to_string(layer) + ", outside 1 to " +
                    std::to_string(dis.nlay));
        }
        --layer;
    }
    return std::make_shared<const std::vector<int>>(std::move(layers));
}

} // namespace

EvtInput readEvt(TextFile& in, ArrayReader& arrays, const DisInput& dis) {
    in.skipCommentLines();
    auto fields = nextLineFields(in, "NEVTOP IEVTCB", 2);
    // A PARAMETER line is accepted only when NPEVT is absent or at most 0. The real header is then
    // read from the next line.
    if (upperCase(fields[0]) == "PARAMETER") {
        if (fields.size() > 1 && integerField(in, fields[1], "NPEVT") > 0) {
            in.fail("EVT parameters are not supported (NPEVT " + excerpt(fields[1]) +
                    "); give the EVTR arrays of each stress period instead");
        }
        fields = nextLineFields(in, "NEVTOP IEVTCB", 2);
    }
    EvtInput evt;
    evt.nevtop = integerField(in, fields[0], "NEVTOP");
    if (evt.nevtop < 1 || evt.nevtop > 3) {
        in.fail("NEVTOP is " + std::to_string(evt.nevtop) + "; it must be 1, 2 or 3");
    }
    evt.budgetUnit = integerField(in, fields[1], "IEVTCB");
    // NEVTOP 2 alone requires a fourth flag, INIEVT, and an IEVT array.
    const bool layered = evt.nevtop == 2;
    EvtPeriod current;
    for (int p = 0; p < dis.nper; ++p) {
        const std::string period = " of stress period " + std::to_string(p + 1);
        const auto flags = nextLineFields(
            in, (layered ? "INSURF INEVTR INEXDP INIEVT" : "INSURF INEVTR INEXDP") + period,
            layered ? 4 : 3);
        const int insurf = integerField(in, flags[0], "INSURF");
        const int inevtr = integerField(in, flags[1], "INEVTR");
        const int inexdp = integerField(in, flags[2], "INEXDP");
        // These reads follow the order in which the arrays appear in the file: SURF, EVTR, EXDP,
        // then IEVT.
        readOrReuse(in, arrays, dis, insurf, "INSURF", "SURF", period, current.surface);
        readOrReuse(in, arrays, dis, inevtr, "INEVTR", "EVTR", period, current.rate);
        readOrReuse(in, arrays, dis, inexdp, "INEXDP", "EXDP", period, current.depth);
        if (layered) {
            const int inievt = integerField(in, flags[3], "INIEVT");
            if (inievt >= 0) {
                current.layer = readLayers(in, arrays, dis, period);
            } else if (!current.layer) {
                in.fail("INIEVT < 0 in the first stress period: there is no IEVT to reuse");
            }
        }
        // Stores a copy of the four shared pointers, not of the arrays, so the next period's
        // changes to current do not alter this entry.
        evt.periods.push_back(current);
    }
    return evt;
}

} // namespace veldra::engine
