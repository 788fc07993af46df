/*
 * Converts a whole column of lightnesses 1..255 at one hue and saturation. Each lightness gets its
 * own p and q. Each channel's part of the hue circle and its slope span depend only on the hue, so
 * they are found once. The three channel columns are then packed line by line into colours.
 */
#include "lightness_column.h"

#include "model_arithmetic.h"

namespace palette {
namespace {

using namespace model;

using Column = std::array<float, LightnessColumn::lightnessCount>;
using ChannelColumn = std::array<std::int32_t, LightnessColumn::lightnessCount>;

// One channel at every lightness. Its part of the hue circle is the same on
// every line, so each loop is straight arithmetic and selects, and vectorises.
void ConvertChannel(float h, const Column& p, const Column& q, ChannelColumn& levels)
{
    const HuePart part = PartOf(h);
    // A flat part copies p or q to every line. For example, a channel hue of 100 is High, so each
    // line takes its own q.
    const Column* flat = part == HuePart::High ? &q : part == HuePart::Low ? &p : nullptr;
    if (flat) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i] = LevelValue((*flat)[i]);
        return;
    }
    const double span = SlopeSpan(part, h);
    Column slope;
    for (std::size_t i = 0; i < slope.size(); ++i)
        slope[i] = SlopeLevel(p[i], double(q[i]) - double(p[i]), span);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = LevelValue(slope[i]);
}

} // namespace

void LightnessColumn::Convert(float hue, float saturation, Colors& colors)
{
    const float H = HueDegrees(ClampArgument(hue));
    const float S = Fraction(ClampArgument(saturation));
    Column L;
    for (std::size_t i = 0; i < L.size(); ++i)
        L[i] = Fraction(float(firstLightness + std::int32_t(i)));
    // Zero saturation makes every line grey at its own lightness.
    if (S == 0.0f) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const std::int32_t grey = LevelValue(L[i]);
            colors[i] = Packed(grey, grey, grey);
        }
        return;
    }
    Column p, q;
    for (std::size_t i = 0; i < L.size(); ++i) {
        const Levels pq = LevelsOf(L[i], S);
        p[i] = pq.p;
        q[i] = pq.q;
    }
    std::array<ChannelColumn, 3> levels;
    // Each channel's hue is wrapped from the clamped degrees, as in HslToRgb.
    ConvertChannel(RedHue(H), p, q, levels[0]);
    ConvertChannel(GreenHue(H), p, q, levels[1]);
    ConvertChannel(BlueHue(H), p, q, levels[2]);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Packed(levels[0][i], levels[1][i], levels[2][i]);
}

} // namespace palette
