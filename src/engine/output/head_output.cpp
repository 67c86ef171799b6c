/*
 * Formats saved head layers and their label lines as text, in MODFLOW's fixed-width layout.
 */
#include "engine/output/head_output.h"

#include <cstdio>

namespace veldra::engine {

void appendHeadLayer(std::string& out, const double* layer, int nrow, int ncol,
                     const RealFormat& format) {
    // The reservation is only an estimate: one field width plus one character for each value.
    out.reserve(out.size() + static_cast<std::size_t>(nrow) * ncol * (format.width + 1));
    for (int i = 0; i < nrow; ++i) {
        const double* row = layer + static_cast<std::size_t>(i) * ncol;
        for (int j = 0; j < ncol; ++j) {
            // The round trip through float gives the printed digits of a single-precision value.
            appendFortran(out, static_cast<double>(static_cast<float>(row[j])), format);
            // With ncol 10 and perLine 8, a line ends after column 8 and again after column 10.
            if ((j + 1) % format.perLine == 0 || j + 1 == ncol) {
                out += '\n';
            }
        }
    }
}

void appendHeadLabel(std::string& out, const std::string& text, int step, int period,
                     double periodTime, double totalTime, int ncol, int nrow, int layer,
                     const std::string& format) {
    char buffer[160];
    // Output longer than the 160-byte buffer is cut off by snprintf.
    std::snprintf(buffer, sizeof buffer, " %5d%5d%15.6E%15.6E %16s%6d%6d%6d %s\n", step, period,
                  periodTime, totalTime, text.c_str(), ncol, nrow, layer, format.c_str());
    out += buffer;
}

} // namespace veldra::engine
