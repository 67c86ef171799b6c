/*
 * Sizes well symbols so their area follows the rate's magnitude, and hit-tests a pixel against
 * those same radii.
 */
#include "maps/well_symbols.h"

#include <algorithm>
#include <cmath>

namespace veldra {

double wellSymbolRadius(double rate, double largestMagnitude, double minRadius, double maxRadius) {
    // The negated test also catches NaN; with no rates, or all of them zero, every symbol gets the
    // minimum.
    if (!(largestMagnitude > 0.0)) {
        return minRadius;
    }
    const double share = std::min(1.0, std::abs(rate) / largestMagnitude);
    // Interpolating squared radii makes area linear in share: min 2, max 6 and share 0.5 give
    // sqrt(4 + 0.5 * 32) = sqrt(20), about 4.47.
    return std::sqrt(minRadius * minRadius +
                     share * (maxRadius * maxRadius - minRadius * minRadius));
}

double largestRateMagnitude(const std::vector<WellPoint>& wells) {
    double largest = 0.0;
    for (const WellPoint& well : wells) {
        largest = std::max(largest, std::abs(well.rate));
    }
    return largest;
}

std::optional<std::size_t> wellAtPixel(const std::vector<WellPoint>& wells,
                                       const ViewTransform& view, double px, double py,
                                       double minRadius, double maxRadius) {
    const double largest = largestRateMagnitude(wells);
    std::optional<std::size_t> nearest;
    double nearestDistance = 0.0;
    for (std::size_t i = 0; i < wells.size(); ++i) {
        const double dx = view.toPixelX(wells[i].x) - px;
        const double dy = view.toPixelY(wells[i].y) - py;
        const double distance = std::hypot(dx, dy);
        const double radius = wellSymbolRadius(wells[i].rate, largest, minRadius, maxRadius);
        // One pixel of slack around each symbol; the strict < keeps the lower index when distances
        // tie.
        if (distance <= radius + 1.0 && (!nearest || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace veldra
