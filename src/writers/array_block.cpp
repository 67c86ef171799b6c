#include "writers/array_block.h"

#include "model/number_format.h"

namespace veldra {

void appendArrayRows(std::string& out, std::span<const double> values, int rows, int columns,
                     double factor) {
    std::size_t index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            appendG(out, factor == 1.0 ? values[index] : factor * values[index]);
            out += ' ';
            ++index;
        }
        out += '\n';
    }
}

} // namespace veldra
