#pragma once

// HslToRgb for every hue from 1 to 255 at one lightness and saturation, packed:
// one row of the colour field. What depends on the hue alone (the degrees,
// each channel's wrapped hue, which part of the hue circle it falls in and
// the slope's factor) is worked out once, when the row is made; each
// conversion then repeats only the steps that involve lightness and
// saturation, as the same operations on the same operands, so every colour
// equals the per-pixel HslToRgb's to the last bit.

#include "color_model.h"
#include "model_arithmetic.h"

#include <array>
#include <cstdint>
#include <vector>

namespace palette {

class HueRow {
public:
    static constexpr std::int32_t firstHue = 1;
    static constexpr std::int32_t hueCount = 255;

    HueRow();

    // colors[i] = PackRgb(HslToRgb(float(firstHue + i), lightness, saturation)).
    void Convert(float lightness, float saturation, std::array<PackedRgb, hueCount>& colors) const;

private:
    // Consecutive hues whose channel lies in the same part of the hue circle.
    struct Run {
        model::HuePart part;
        std::int32_t begin;
        std::int32_t end;
    };

    struct Channel {
        std::vector<Run> runs;
        // On a slope: the channel's hue rising, 240 - hue falling.
        std::array<double, hueCount> span{};
    };

    using ChannelLevels = std::array<std::int32_t, hueCount>;
    static void ConvertChannel(const Channel& channel, float p, float q, ChannelLevels& levels);

    std::array<Channel, 3> m_channels;
};

} // namespace palette
