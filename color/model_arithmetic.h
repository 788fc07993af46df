#pragma once

// The steps and roundings of the colour model, shared by the conversions and
// by the field's row and the bar's column conversions, so that all round alike.
//
// Each operation is carried out in double on operands that are floats,
// integers or small exact constants, so every double result is correctly
// rounded; Stored() then rounds it to float where a step keeps the value.
// -ffp-contract=off keeps the compiler from fusing a multiply into an add.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace palette::model {

inline float Stored(double v) { return static_cast<float>(v); }

// Arguments outside 0..255 never come from the picker; for them the integer
// conversions saturate (NaN gives 0) instead of overflowing the cast.
// Written as selects rather than branches, so that loops over many pixels
// can be vectorised.
inline std::int32_t ToInt32(double v)
{
    const double held = v == v ? std::clamp(v, -2147483648.0, 2147483647.0) : 0.0;
    return static_cast<std::int32_t>(held);
}

// The nearest integer to v, ties to even, for |v| below 2^52. Adding and
// removing 2^52 leaves no fraction bits, so the default rounding mode rounds
// exactly as nearbyint() does, without a library call per channel.
inline double NearestBelow2p52(double v)
{
    return std::copysign((std::fabs(v) + 0x1p52) - 0x1p52, v);
}

// Nearest integer, ties to even. From 2^52 on, a double is an integer.
inline std::int32_t Rounded(double v)
{
    return ToInt32(std::fabs(v) < 0x1p52 ? NearestBelow2p52(v) : v);
}

inline std::int32_t Truncated(float v) { return ToInt32(std::trunc(double(v))); }

// Written so that NaN lands on 0.
inline float ClampArgument(float v) { return v > 255.0f ? 255.0f : (v >= 0.0f ? v : 0.0f); }

// The hue in degrees, H = (hue x 360) / 255, stored.
inline float HueDegrees(float hue) { return Stored((double(hue) * 360.0) / 255.0); }

// A fraction of the 0..255 scale, stored.
inline float Fraction(float v) { return Stored(double(v) / 255.0); }

// The high and the low level of a colour of lightness L and saturation S.
struct Levels {
    float p = 0.0f;
    float q = 0.0f;
};

inline Levels LevelsOf(float L, float S)
{
    const float q = L <= 0.5f ? Stored(double(L) + double(L) * double(S))
                              : Stored((double(L) + double(S)) - double(L) * double(S));
    return {Stored(double(L) * 2.0 - double(q)), q};
}

// A channel's hue, one wrap each way at most; exactly 360 stays 360.
inline float WrappedHue(float h)
{
    if (h > 360.0f)
        h = Stored(double(h) + -360.0);
    if (h < 0.0f)
        h = Stored(double(h) + 360.0);
    return h;
}

// The level on a slope: p + ((q - p) x span) / 60, stored, where span is h
// rising and 240 - h falling, and qMinusP is q - p formed in double.
inline float SlopeLevel(float p, double qMinusP, double span)
{
    return Stored(double(p) + (qMinusP * span) / 60.0);
}

// Where a channel's hue lies on the circle: below 60 the level rises from
// p to q, below 180 it is q, below 240 it falls back to p, then it is p.
enum class HuePart : std::uint8_t { Rising, High, Falling, Low };

inline HuePart PartOf(float h)
{
    if (h < 60.0f)
        return HuePart::Rising;
    if (h < 180.0f)
        return HuePart::High;
    return h < 240.0f ? HuePart::Falling : HuePart::Low;
}

// The span SlopeLevel() takes on a slope: the hue rising, 240 - hue falling.
inline double SlopeSpan(HuePart part, float h) { return part == HuePart::Rising ? double(h) : 240.0 - double(h); }

// Red, green and blue take the hue 120 degrees ahead, the hue itself and 120 behind, wrapped.
inline float RedHue(float H) { return WrappedHue(Stored(double(H) + 120.0)); }
inline float GreenHue(float H) { return WrappedHue(H); }
inline float BlueHue(float H) { return WrappedHue(Stored(double(H) + -120.0)); }

inline std::int32_t ChannelValue(float v) { return Rounded(double(v) * 255.0); }

// ChannelValue() of a level that lies within 0..1 up to rounding, as the
// levels of clamped arguments do: there the selects for huge values and NaN
// leave the value as it is, and without them a loop over many levels vectorises.
inline std::int32_t LevelValue(float v)
{
    return static_cast<std::int32_t>(NearestBelow2p52(double(v) * 255.0));
}

// 0x00BBGGRR; unsigned, so that no argument can overflow a signed int.
inline std::uint32_t Packed(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    return static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u
        + static_cast<std::uint32_t>(blue) * 65536u;
}

} // namespace palette::model
