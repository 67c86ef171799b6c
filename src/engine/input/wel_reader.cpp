/*
 * Reads the WEL file: an optional PARAMETER line, the MXACTW IWELCB line, then for each stress
 * period an ITMP count followed by ITMP well lines. Each period gets a shared pointer to an
 * immutable well list. A negative ITMP reuses the previous period's list, and in the first period
 * that is an empty list. The room check before each list keeps a huge ITMP from reserving memory
 * the file could never fill.
 */
#include "engine/input/wel_reader.h"

#include "engine/input/free_format.h"
#include "model/number_format.h"

namespace veldra::engine {

namespace {

// Converts Layer, Row and Column to zero-based before the bounds check, while the message quotes
// the fields as written.
Well readWell(TextFile& in, const DisInput& dis, const std::string& period) {
    const auto fields = nextLineFields(in, "a well (Layer Row Column Q)" + period, 4);
    Well well;
    well.layer = integerField(in, fields[0], "Layer") - 1;
    well.row = integerField(in, fields[1], "Row") - 1;
    well.col = integerField(in, fields[2], "Column") - 1;
    well.rate = realField(in, fields[3], "Q");
    if (well.layer < 0 || well.layer >= dis.nlay || well.row < 0 || well.row >= dis.nrow ||
        well.col < 0 || well.col >= dis.ncol) {
        in.fail("the well at layer " + excerpt(fields[0]) + ", row " + excerpt(fields[1]) +
                ", column " + excerpt(fields[2]) + " lies outside the grid of " +
                std::to_string(dis.nlay) + " layers, " + std::to_string(dis.nrow) + " rows and " +
                std::to_string(dis.ncol) + " columns");
    }
    return well;
}

// The shortest line a well can have: "1 1 1 0" and its line end.
constexpr std::size_t kShortestWellLine = 8;

// Refuses, before room for them is reserved, more wells than the rest of the file can hold.
void requireRoomForWells(const TextFile& in, int itmp, const std::string& period) {
    // No well line is shorter than kShortestWellLine bytes, so this bounds how many can follow;
    // the +1 allows a last line with no line end. Example: with 800 bytes left, room is 101, and
    // an ITMP of 500 is refused.
    const std::size_t room = in.remainingBytes() / kShortestWellLine + 1;
    if (static_cast<std::size_t>(itmp) > room) {
        // The message estimates the memory ITMP wells would take as ITMP times sizeof(Well).
        const double gigabytes = static_cast<double>(itmp) * sizeof(Well) / 1e9;
        in.fail("ITMP" + period + " is " + std::to_string(itmp) + " wells (about " +
                formatG(gigabytes) + " GB of memory), but the rest of the file holds at most " +
                std::to_string(room) + " well lines");
    }
}

} // namespace

WelInput readWel(TextFile& in, const DisInput& dis) {
    in.skipCommentLines();
    auto fields = nextLineFields(in, "MXACTW IWELCB", 2);
    if (upperCase(fields[0]) == "PARAMETER") {
        if (fields.size() > 1 && integerField(in, fields[1], "NPWEL") > 0) {
            in.fail("WEL parameters are not supported");
        }
        fields = nextLineFields(in, "MXACTW IWELCB", 2);
    }
    const int mxactw = integerField(in, fields[0], "MXACTW");
    WelInput wel;
    // Starting with an empty list makes a negative ITMP in the first period mean no wells, where
    // RCH instead fails in that case.
    auto current = std::make_shared<const std::vector<Well>>();
    for (int p = 0; p < dis.nper; ++p) {
        const std::string period = " of stress period " + std::to_string(p + 1);
        const auto counts = nextLineFields(in, "ITMP NP" + period, 1);
        const int itmp = integerField(in, counts[0], "ITMP");
        // A negative ITMP passes this check and reuses the current list.
        if (itmp > mxactw) {
            in.fail("ITMP" + period + " is " + std::to_string(itmp) + ", more than MXACTW (" +
                    std::to_string(mxactw) + ")");
        }
        if (itmp >= 0) {
            // Checked before reserve, so an ITMP the file cannot hold fails without first
            // allocating room for it.
            requireRoomForWells(in, itmp, period);
            std::vector<Well> wells;
            wells.reserve(static_cast<std::size_t>(itmp));
            for (int w = 0; w < itmp; ++w) {
                wells.push_back(readWell(in, dis, period));
            }
            current = std::make_shared<const std::vector<Well>>(std::move(wells));
        }
        wel.periods.push_back(current);
    }
    return wel;
}

} // namespace veldra::engine
