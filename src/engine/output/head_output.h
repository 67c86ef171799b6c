#pragma once

#include "engine/input/fortran_format.h"

#include <string>

namespace veldra::engine {

// Appends one layer of heads as MODFLOW saves it with a format: each value converted to single
// precision first, `perLine` values a line, every model row starting on a new line.
void appendHeadLayer(std::string& out, const double* layer, int nrow, int ncol,
                     const RealFormat& format);

// The header line MODFLOW writes before a saved array when OC asks for LABEL; `text` names the
// array ("HEAD", "DRAWDOWN").
void appendHeadLabel(std::string& out, const std::string& text, int step, int period,
                     double periodTime, double totalTime, int ncol, int nrow, int layer,
                     const std::string& format);

} // namespace veldra::engine
