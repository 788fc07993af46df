#pragma once

// HslToRgb for every lightness from 1 to 255 at one hue and saturation,
// packed: the lines of the lightness bar. What depends on the hue and the
// saturation alone (the fraction S, each channel's wrapped hue, which part of
// the hue circle it falls in and the slope's span) is worked out once per
// column; each lightness then repeats only the steps that involve it, as the
// same operations on the same operands, so every colour equals the
// per-line HslToRgb's to the last bit.

#include "color_model.h"

#include <array>
#include <cstdint>

namespace palette {

class LightnessColumn {
public:
    static constexpr std::int32_t firstLightness = 1;
    static constexpr std::int32_t lightnessCount = 255;
    using Colors = std::array<PackedRgb, lightnessCount>;

    // colors[i] = PackRgb(HslToRgb(hue, float(firstLightness + i), saturation)).
    static void Convert(float hue, float saturation, Colors& colors);
};

} // namespace palette
