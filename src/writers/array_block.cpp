#include "writers/array_block.h"

#include "model/number_format.h"

#include <array>

namespace veldra {

void appendArrayRows(std::string& out, std::span<const double> values, int rows, int columns,
                     double factor) {
    // Values are formatted into a local buffer that is appended whenever it is nearly full:
    // one append per few thousand values instead of one per value.
    std::array<char, 16 * 1024> buffer;
    char* const flushAt = buffer.data() + buffer.size() - (kMaxGLength + 2);
    char* cursor = buffer.data();
    const auto makeRoom = [&] {
        if (cursor > flushAt) {
            out.append(buffer.data(), cursor);
            cursor = buffer.data();
        }
    };
    std::size_t index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            makeRoom();
            cursor = writeG(cursor, factor == 1.0 ? values[index] : factor * values[index]);
            *cursor++ = ' ';
            ++index;
        }
        makeRoom();
        *cursor++ = '\n';
    }
    out.append(buffer.data(), cursor);
}

} // namespace veldra
