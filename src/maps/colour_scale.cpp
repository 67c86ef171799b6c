/*
 * Builds the viridis ramp and a 256-entry lookup table for colouring values. viridis interpolates
 * linearly between ten stored stops. ColourScale fills entries 0 to 253 from it and entries 254
 * and 255 with the no-data grey. indexOf maps a value to a table slot, and valueOfIndex inverts
 * that for legends.
 */
#include "maps/colour_scale.h"

#include <algorithm>
#include <cmath>

namespace veldra {

namespace {

// Viridis sampled at ten evenly spaced points; between them the ramp is interpolated.
constexpr std::array<Rgb, 10> kViridisStops{{
    {0x44, 0x01, 0x54},
    {0x48, 0x28, 0x78},
    {0x3e, 0x4a, 0x89},
    {0x31, 0x68, 0x8e},
    {0x26, 0x82, 0x8e},
    {0x1f, 0x9e, 0x89},
    {0x35, 0xb7, 0x79},
    {0x6d, 0xcd, 0x59},
    {0xb4, 0xde, 0x2c},
    {0xfd, 0xe7, 0x25},
}};

std::uint8_t blend(std::uint8_t a, std::uint8_t b, double f) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

} // namespace

Rgb viridis(double t) {
    // Written as !(t > 0) so that NaN also takes the first stop.
    if (!(t > 0.0)) {
        return kViridisStops.front();
    }
    if (t >= 1.0) {
        return kViridisStops.back();
    }
    // Example: t = 0.5 gives position 4.5, halfway between stops 4 and 5; t below 1 keeps lower +
    // 1 inside the array.
    const double position = t * (kViridisStops.size() - 1);
    const auto lower = static_cast<std::size_t>(position);
    const double f = position - static_cast<double>(lower);
    const Rgb& a = kViridisStops[lower];
    const Rgb& b = kViridisStops[lower + 1];
    return Rgb{blend(a.r, b.r, f), blend(a.g, b.g, f), blend(a.b, b.b, f)};
}

ColourScale::ColourScale(double min, double max)
    : min_(std::min(min, max)), max_(std::max(min, max)) {
    for (int i = 0; i < kRampSteps; ++i) {
        table_[i] = viridis(static_cast<double>(i) / (kRampSteps - 1));
    }
    table_[kNoDataIndex] = kNoDataColour;
    table_[255] = kNoDataColour;
}

std::uint8_t ColourScale::indexOf(double value) const {
    if (std::isnan(value)) {
        return kNoDataIndex;
    }
    if (constant()) {
        return static_cast<std::uint8_t>(kRampSteps / 2);
    }
    const double t = (value - min_) / (max_ - min_);
    // Each of the 254 slots covers an equal share of the range. The maximum itself gives t = 1 and
    // step 254, which the clamp pulls back to 253, as it does for values outside [min, max].
    const double step = std::floor(t * kRampSteps);
    return static_cast<std::uint8_t>(std::clamp(step, 0.0, static_cast<double>(kRampSteps - 1)));
}

double ColourScale::valueOfIndex(int index) const {
    if (constant()) {
        return min_;
    }
    // Example: min 0 and max 254 give index 0 the value 0.5, the centre of its slot [0, 1).
    return min_ + (max_ - min_) * (index + 0.5) / kRampSteps;
}

} // namespace veldra
