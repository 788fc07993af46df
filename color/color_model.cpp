/*
 * Converts between HSL and red/green/blue on the 0..255 scale, using the shared model arithmetic
 * so its roundings match the row and column converters. HslToRgb clamps its arguments, turns them
 * into degrees and fractions, and derives the high and low levels p and q. ChannelLevel then
 * places each channel's wrapped hue on the circle. RgbToHsl clamps the components and stores every
 * intermediate to float before truncating hue, lightness and saturation.
 */
#include "color_model.h"

#include "clamp_component.h"
#include "model_arithmetic.h"

#include <algorithm>

namespace palette {
namespace {

using namespace model;

// h is the channel's wrapped hue.
inline std::int32_t ChannelLevel(float p, float q, float h)
{
    // A High part gives q, a Low part gives p, and a slope interpolates between them. For example,
    // a rising hue of 30 gives p + (q - p) * 30 / 60, halfway between.
    const HuePart part = PartOf(h);
    if (part == HuePart::High)
        return ChannelValue(q);
    if (part == HuePart::Low)
        return ChannelValue(p);
    return ChannelValue(SlopeLevel(p, double(q) - double(p), SlopeSpan(part, h)));
}

} // namespace

std::int32_t HueToChannel(float p, float q, float h)
{
    // Wraps h here, whereas HslToRgb passes hues already wrapped by RedHue, GreenHue and BlueHue.
    return ChannelLevel(p, q, WrappedHue(h));
}

void HslToRgb(float hue, float lightness, float saturation,
              std::int32_t& red, std::int32_t& green, std::int32_t& blue)
{
    const float H = HueDegrees(ClampArgument(hue));
    const float L = Fraction(ClampArgument(lightness));
    const float S = Fraction(ClampArgument(saturation));

    // Zero saturation is grey: every channel is L scaled. Lightness 127.5 gives L = 0.5, and 127.5
    // rounds to even, giving 128.
    if (S == 0.0f) {
        red = green = blue = ChannelValue(L);
        return;
    }

    const Levels levels = LevelsOf(L, S);
    red = ChannelLevel(levels.p, levels.q, RedHue(H));
    green = ChannelLevel(levels.p, levels.q, GreenHue(H));
    blue = ChannelLevel(levels.p, levels.q, BlueHue(H));
}

void RgbToHsl(std::int32_t red, std::int32_t green, std::int32_t blue,
              std::int32_t& hue, std::int32_t& lightness, std::int32_t& saturation)
{
    // Out-of-range components would overflow max - min and max + min.
    red = ClampComponent(red);
    green = ClampComponent(green);
    blue = ClampComponent(blue);

    const std::int32_t max = std::max({red, green, blue});
    const std::int32_t min = std::min({red, green, blue});
    const std::int32_t delta = max - min;
    const std::int32_t sum = max + min;

    // Lightness is (max + min) / 510. Pure red (255, 0, 0) gives 0.5, which becomes 127 after
    // scaling and truncation.
    float L = Stored(double(sum) / 510.0);
    float H = 0.0f;
    float S = 0.0f;

    if (max != min) {
        const float redDistance = Stored(double(max - red) / double(delta));
        const float greenDistance = Stored(double(max - green) / double(delta));
        const float blueDistance = Stored(double(max - blue) / double(delta));

        // Divides by the distance to the nearer end of the scale. Because max != min, both
        // denominators are positive: sum is at least max, and 510 - sum is positive because min is
        // below 255.
        S = L > 0.5f ? Stored(double(delta) / double(510 - sum))
                     : Stored(double(delta) / double(sum));

        // Later matches overwrite: blue wins over green, green over red.
        if (red == max)
            H = Stored(((double(blueDistance) - double(greenDistance)) + 6.0) * 60.0);
        if (green == max)
            H = Stored(((double(redDistance) - double(blueDistance)) + 2.0) * 60.0);
        if (blue == max)
            H = Stored(((double(greenDistance) - double(redDistance)) + 4.0) * 60.0);

        // Pure red gives (1 - 1 + 6) * 60 = 360, which this brings back to 0.
        if (H >= 360.0f)
            H = Stored(double(H) - 360.0);
    }

    // Degrees go back to the 0..255 scale before truncation; 180 degrees gives 127.5, then 127.
    H = Stored((double(H) / 360.0) * 255.0);
    L = Stored(double(L) * 255.0);
    S = Stored(double(S) * 255.0);

    hue = Truncated(H);
    lightness = Truncated(L);
    saturation = Truncated(S);
}

PackedRgb PackRgb(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    return Packed(red, green, blue);
}

} // namespace palette
