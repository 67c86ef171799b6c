#pragma once

#include "maps/cross_section.h"
#include "maps/view_transform.h"

#include <optional>
#include <vector>

namespace veldra {

// The radius, in pixels, of a well's symbol: its area grows with the magnitude of the rate,
// from `minRadius` for a rate of 0 to `maxRadius` for the largest magnitude of the list.
double wellSymbolRadius(double rate, double largestMagnitude, double minRadius, double maxRadius);

// The largest magnitude of the rates of `wells` (0 for none).
double largestRateMagnitude(const std::vector<WellPoint>& wells);

// The index of the well whose symbol lies under the pixel (px, py), the nearest one when
// symbols overlap; nothing when the pixel hits none.
std::optional<std::size_t> wellAtPixel(const std::vector<WellPoint>& wells,
                                       const ViewTransform& view, double px, double py,
                                       double minRadius, double maxRadius);

} // namespace veldra
