#include "color/hue_row.h"

#include "color/model_arithmetic.h"

#include <algorithm>

namespace palette {

using namespace model;

HueRow::HueRow()
{
    constexpr float (*channelHues[])(float) = {RedHue, GreenHue, BlueHue};
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        Channel& channel = m_channels[c];
        for (std::int32_t i = 0; i < hueCount; ++i) {
            const float h = channelHues[c](HueDegrees(ClampArgument(float(firstHue + i))));
            const HuePart part = PartOf(h);
            if (part == HuePart::Rising || part == HuePart::Falling)
                channel.span[std::size_t(i)] = SlopeSpan(part, h);
            if (channel.runs.empty() || channel.runs.back().part != part)
                channel.runs.push_back({part, i, i});
            channel.runs.back().end = i + 1;
        }
    }
}

void HueRow::ConvertChannel(const Channel& channel, float p, float q, ChannelLevels& levels)
{
    const double qMinusP = double(q) - double(p);
    for (const Run& run : channel.runs) {
        switch (run.part) {
        case HuePart::High:
            std::fill(levels.begin() + run.begin, levels.begin() + run.end, ChannelValue(q));
            break;
        case HuePart::Low:
            std::fill(levels.begin() + run.begin, levels.begin() + run.end, ChannelValue(p));
            break;
        case HuePart::Rising:
        case HuePart::Falling: {
            // Two passes: the first, straight arithmetic, is vectorised; the rounding has selects.
            std::array<float, hueCount> slope;
            for (std::int32_t i = run.begin; i < run.end; ++i)
                slope[std::size_t(i)] = SlopeLevel(p, qMinusP, channel.span[std::size_t(i)]);
            for (std::int32_t i = run.begin; i < run.end; ++i)
                levels[std::size_t(i)] = ChannelValue(slope[std::size_t(i)]);
            break;
        }
        }
    }
}

void HueRow::Convert(float lightness, float saturation, std::array<PackedRgb, hueCount>& colors) const
{
    const float L = Fraction(ClampArgument(lightness));
    const float S = Fraction(ClampArgument(saturation));
    if (S == 0.0f) {
        const std::int32_t grey = ChannelValue(L);
        colors.fill(Packed(grey, grey, grey));
        return;
    }
    const Levels pq = LevelsOf(L, S);
    std::array<ChannelLevels, 3> levels;
    for (std::size_t c = 0; c < m_channels.size(); ++c)
        ConvertChannel(m_channels[c], pq.p, pq.q, levels[c]);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Packed(levels[0][i], levels[1][i], levels[2][i]);
}

} // namespace palette
