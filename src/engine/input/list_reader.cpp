/*
 * Reads a list-style stress package whose names come from a ListLayout. The header gives the
 * maximum count and the budget unit, and may be preceded by a PARAMETER line declaring no
 * parameters. Each stress period then has an ITMP line, followed by ITMP entry lines of layer,
 * row, column and one real for each layout value. A negative ITMP reuses the previous period's
 * shared StressList; before the first list is read, that is an empty list.
 */
#include "engine/input/list_reader.h"

#include "engine/input/free_format.h"
#include "model/number_format.h"

#include <string>

namespace veldra::engine {

namespace {

// Builds the field names for messages, so layout values "Stage" and "Cond" give "Layer Row Column
// Stage Cond".
std::string itemFields(const ListLayout& layout) {
    std::string fields = "Layer Row Column";
    for (const std::string_view value : layout.values) {
        fields += " ";
        fields += value;
    }
    return fields;
}

void readEntry(TextFile& in, const DisInput& dis, const ListLayout& layout,
               const std::string& period, StressList& list) {
    const auto fields = nextLineFields(
        in, "a " + std::string(layout.item) + " (" + itemFields(layout) + ")" + period,
        3 + layout.values.size());
    ListCell cell;
    // Indices are made zero-based before the grid check, while the message quotes the fields as
    // written in the file.
    cell.layer = integerField(in, fields[0], "Layer") - 1;
    cell.row = integerField(in, fields[1], "Row") - 1;
    cell.col = integerField(in, fields[2], "Column") - 1;
    for (std::size_t v = 0; v < layout.values.size(); ++v) {
        // Values are appended in entry order, width per entry, so entry n's values start at n *
        // width.
        list.values.push_back(realField(in, fields[3 + v], layout.values[v]));
    }
    if (cell.layer < 0 || cell.layer >= dis.nlay || cell.row < 0 || cell.row >= dis.nrow ||
        cell.col < 0 || cell.col >= dis.ncol) {
        in.fail("the " + std::string(layout.item) + " at layer " + excerpt(fields[0]) + ", row " +
                excerpt(fields[1]) + ", column " + excerpt(fields[2]) +
                " lies outside the grid of " + std::to_string(dis.nlay) + " layers, " +
                std::to_string(dis.nrow) + " rows and " + std::to_string(dis.ncol) + " columns");
    }
    list.cells.push_back(cell);
}

// Refuses, before room for them is reserved, more entries than the rest of the file can hold:
// the shortest line is "1 1 1" and " 0" per value and its line end.
void requireRoomForEntries(const TextFile& in, const ListLayout& layout, int itmp,
                           const std::string& period) {
    // With two values the shortest line is "1 1 1 0 0" plus its line end, 6 + 4 = 10 bytes. The +
    // 1 lets a final line without a line end count as one more entry.
    const std::size_t shortestLine = 6 + 2 * layout.values.size();
    const std::size_t room = in.remainingBytes() / shortestLine + 1;
    if (static_cast<std::size_t>(itmp) > room) {
        // The memory estimate is used only in the message.
        const std::size_t entryBytes = sizeof(ListCell) + layout.values.size() * sizeof(double);
        const double gigabytes = static_cast<double>(itmp) * entryBytes / 1e9;
        in.fail("ITMP" + period + " is " + std::to_string(itmp) + " " + std::string(layout.item) +
                "s (about " + formatG(gigabytes) + " GB of memory), but the rest of the file " +
                "holds at most " + std::to_string(room) + " " + std::string(layout.item) +
                " lines");
    }
}

} // namespace

ListInput readListPackage(TextFile& in, const DisInput& dis, const ListLayout& layout) {
    in.skipCommentLines();
    const std::string header = std::string(layout.maximum) + " " + std::string(layout.budgetUnit);
    auto fields = nextLineFields(in, header, 2);
    if (upperCase(fields[0]) == "PARAMETER") {
        const std::string np = "NP" + std::string(layout.package);
        if (fields.size() > 1 && integerField(in, fields[1], np) > 0) {
            in.fail(std::string(layout.package) + " parameters are not supported");
        }
        fields = nextLineFields(in, header, 2);
    }
    ListInput input;
    input.maximum = integerField(in, fields[0], layout.maximum);
    input.budgetUnit = integerField(in, fields[1], layout.budgetUnit);
    // Starting from an empty list means a negative ITMP in the first period gives an empty list
    // rather than an error.
    auto current = std::make_shared<const StressList>(StressList{layout.values.size(), {}, {}});
    for (int p = 0; p < dis.nper; ++p) {
        const std::string period = " of stress period " + std::to_string(p + 1);
        const auto counts = nextLineFields(in, "ITMP NP" + period, 1);
        const int itmp = integerField(in, counts[0], "ITMP");
        // ITMP is compared with the header maximum before any room is checked or reserved.
        if (itmp > input.maximum) {
            in.fail("ITMP" + period + " is " + std::to_string(itmp) + ", more than " +
                    std::string(layout.maximum) + " (" + std::to_string(input.maximum) + ")");
        }
        if (itmp >= 0) {
            requireRoomForEntries(in, layout, itmp, period);
            StressList list{layout.values.size(), {}, {}};
            // The reservations are bounded by the room check just above.
            list.cells.reserve(static_cast<std::size_t>(itmp));
            list.values.reserve(static_cast<std::size_t>(itmp) * list.width);
            for (int n = 0; n < itmp; ++n) {
                readEntry(in, dis, layout, period, list);
            }
            // The new shared list replaces current, and periods already stored keep theirs.
            current = std::make_shared<const StressList>(std::move(list));
        }
        input.periods.push_back(current);
    }
    return input;
}

} // namespace veldra::engine
