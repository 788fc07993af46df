/*
 * Builds, once per HueRow, each channel's slope spans and its runs of consecutive hues that lie in
 * the same part of the hue circle. Convert then fills a whole row for one lightness and
 * saturation. Flat runs are filled with p or q, slope runs are interpolated, and the three channel
 * arrays are packed into colours. ConvertChannel relies on the runs covering every index from 0 to
 * hueCount.
 */
#include "hue_row.h"

#include "model_arithmetic.h"

#include <algorithm>

namespace palette {

using namespace model;

HueRow::HueRow()
{
    // Same order as m_channels and the packed levels: red, green, blue.
    constexpr float (*channelHues[])(float) = {RedHue, GreenHue, BlueHue};
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        Channel& channel = m_channels[c];
        for (std::int32_t i = 0; i < hueCount; ++i) {
            // Applies the same clamp, degrees and wrap as HslToRgb, so each cached hue matches the
            // per-pixel one bit for bit.
            const float h = channelHues[c](HueDegrees(ClampArgument(float(firstHue + i))));
            const HuePart part = PartOf(h);
            if (part == HuePart::Rising || part == HuePart::Falling)
                channel.span[std::size_t(i)] = SlopeSpan(part, h);
            // A new run starts only when the part changes; each hue then extends the last run, so
            // the runs tile 0..hueCount with no gaps.
            if (channel.runs.empty() || channel.runs.back().part != part)
                channel.runs.push_back({part, i, i});
            channel.runs.back().end = i + 1;
        }
    }
}

void HueRow::ConvertChannel(const Channel& channel, float p, float q, ChannelLevels& levels)
{
    // q - p is formed once in double, the same operation ChannelLevel performs for every pixel.
    const double qMinusP = double(q) - double(p);
    for (const Run& run : channel.runs) {
        switch (run.part) {
        case HuePart::High:
            std::fill(levels.begin() + run.begin, levels.begin() + run.end, LevelValue(q));
            break;
        case HuePart::Low:
            std::fill(levels.begin() + run.begin, levels.begin() + run.end, LevelValue(p));
            break;
        case HuePart::Rising:
        case HuePart::Falling: {
            // Two passes, each vectorised: the slope's arithmetic, then the rounding.
            // The bounds are copied, as the levels written might otherwise alias them.
            const auto begin = std::size_t(run.begin);
            const auto end = std::size_t(run.end);
            std::array<float, hueCount> slope;
            for (std::size_t i = begin; i < end; ++i)
                slope[i] = SlopeLevel(p, qMinusP, channel.span[i]);
            for (std::size_t i = begin; i < end; ++i)
                levels[i] = LevelValue(slope[i]);
            break;
        }
        }
    }
}

void HueRow::Convert(float lightness, float saturation, std::array<PackedRgb, hueCount>& colors) const
{
    const float L = Fraction(ClampArgument(lightness));
    const float S = Fraction(ClampArgument(saturation));
    // Grey uses LevelValue where HslToRgb uses ChannelValue; for a clamped L both give the same
    // integer.
    if (S == 0.0f) {
        const std::int32_t grey = LevelValue(L);
        colors.fill(Packed(grey, grey, grey));
        return;
    }
    const Levels pq = LevelsOf(L, S);
    std::array<ChannelLevels, 3> levels;
    for (std::size_t c = 0; c < m_channels.size(); ++c)
        ConvertChannel(m_channels[c], pq.p, pq.q, levels[c]);
    // levels[0], [1] and [2] are red, green and blue, in the order the constructor filled
    // m_channels.
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Packed(levels[0][i], levels[1][i], levels[2][i]);
}

} // namespace palette
