/*
 * Reads the recharge file: an optional PARAMETER line (refused when it declares parameters),
 * NRCHOP and IRCHCB, then for each stress period INRECH (and INIRCH when NRCHOP is 2) followed by
 * the arrays they call for. Each period holds shared pointers to immutable rate and layer arrays.
 * A negative flag keeps the previous period's pointer, so consecutive periods can share one
 * vector.
 */
#include "engine/input/rch_reader.h"

#include "engine/input/free_format.h"

namespace veldra::engine {

namespace {

// NPRCH is the second field of the PARAMETER line; when it is absent, zero or negative, the line
// is accepted and skipped.
void refuseParameters(TextFile& in, const std::vector<std::string_view>& fields) {
    if (fields.size() > 1 && integerField(in, fields[1], "NPRCH") > 0) {
        in.fail("RCH parameters are not supported");
    }
}

} // namespace

RchInput readRch(TextFile& in, ArrayReader& arrays, const DisInput& dis) {
    in.skipCommentLines();
    auto fields = nextLineFields(in, "NRCHOP IRCHCB", 2);
    if (upperCase(fields[0]) == "PARAMETER") {
        refuseParameters(in, fields);
        fields = nextLineFields(in, "NRCHOP IRCHCB", 2);
    }
    RchInput rch;
    rch.nrchop = integerField(in, fields[0], "NRCHOP");
    if (rch.nrchop < 1 || rch.nrchop > 3) {
        in.fail("NRCHOP is " + std::to_string(rch.nrchop) + "; it must be 1, 2 or 3");
    }
    rch.budgetUnit = integerField(in, fields[1], "IRCHCB");
    RchPeriod current;
    for (int p = 0; p < dis.nper; ++p) {
        const std::string period = " of stress period " + std::to_string(p + 1);
        // The flag line must have two fields only for NRCHOP 2, where INIRCH follows INRECH.
        const auto flags = nextLineFields(in, "INRECH INIRCH" + period, rch.nrchop == 2 ? 2 : 1);
        const int inrech = integerField(in, flags[0], "INRECH");
        // Set to -1 for options 1 and 3 so the IRCH branch below is never taken.
        const int inirch = rch.nrchop == 2 ? integerField(in, flags[1], "INIRCH") : -1;
        if (inrech >= 0) {
            current.rate = std::make_shared<const std::vector<float>>(
                arrays.readSingles(in, dis.nrow, dis.ncol, "RECH" + period));
        } else if (!current.rate) {
            in.fail("INRECH < 0 in the first stress period: there is no recharge to reuse");
        }
        if (rch.nrchop == 2) {
            if (inirch >= 0) {
                auto layers = arrays.readIntegers(in, dis.nrow, dis.ncol, "IRCH" + period);
                for (int& layer : layers) {
                    // Each IRCH value is checked against 1 to nlay and made zero-based in place
                    // before the array is frozen as const.
                    if (layer < 1 || layer > dis.nlay) {
                        in.fail("IRCH" + period + " names layer " + std::to_string(layer) +
                                ", outside 1 to " + std::to_string(dis.nlay));
                    }
                    --layer;
                }
                current.layer = std::make_shared<const std::vector<int>>(std::move(layers));
            } else if (!current.layer) {
                in.fail("INIRCH < 0 in the first stress period: there is no IRCH to reuse");
            }
        }
        // Copying current gives this period the same pointers as the last one unless a flag
        // replaced them. For NRCHOP 1 and 3, layer stays null.
        rch.periods.push_back(current);
    }
    return rch;
}

} // namespace veldra::engine
