#pragma once

#include <array>
#include <cstdint>

namespace veldra {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The viridis ramp (perceptually uniform, readable in grey and by colour-blind readers) at
// t in [0, 1]; t outside is clamped.
Rgb viridis(double t);

// Maps values between a minimum and a maximum onto the viridis ramp through a table of
// kRampSteps colours, so a whole image is coloured by one table look-up per pixel. Cells
// without a value get the grey kNoDataColour. A constant range (min == max) maps every value
// to the middle of the ramp.
class ColourScale {
public:
    static constexpr int kRampSteps = 254;
    static constexpr std::uint8_t kNoDataIndex = 254;
    static constexpr Rgb kNoDataColour{170, 170, 170};

    ColourScale() : ColourScale(0.0, 1.0) {}
    ColourScale(double min, double max);

    double min() const { return min_; }
    double max() const { return max_; }
    bool constant() const { return max_ == min_; }

    // Index into the colour table (0 .. kRampSteps - 1) of a value.
    std::uint8_t indexOf(double value) const;
    Rgb colourOf(double value) const { return table_[indexOf(value)]; }
    // The colour table: kRampSteps ramp colours, then kNoDataColour at kNoDataIndex.
    const std::array<Rgb, 256>& table() const { return table_; }
    // The value at the middle of a table entry (for legends).
    double valueOfIndex(int index) const;

private:
    double min_;
    double max_;
    std::array<Rgb, 256> table_{};
};

} // namespace veldra
