#pragma once

// The plain per-colour conversion that the row and column conversions must
// match exactly, and the steps the tests walk through.

#include "color_model.h"

#include <QMetaType>
#include <QString>

#include <vector>

Q_DECLARE_METATYPE(std::vector<float>)

namespace palette {

// Empty when `got` is what HslToRgb gives for the arguments, else what differs.
inline QString DifferenceFromHslToRgb(float hue, float lightness, float saturation, PackedRgb got)
{
    std::int32_t r, g, b;
    HslToRgb(hue, lightness, saturation, r, g, b);
    if (got == PackRgb(r, g, b))
        return {};
    return QStringLiteral("hue %1, lightness %2, saturation %3: %4, expected %5")
        .arg(hue).arg(lightness).arg(saturation)
        .arg(got, 6, 16, QLatin1Char('0'))
        .arg(PackRgb(r, g, b), 6, 16, QLatin1Char('0'));
}

// first, first + 1, ..., last
inline std::vector<float> Steps(int first, int last)
{
    std::vector<float> values;
    for (int v = first; v <= last; ++v)
        values.push_back(float(v));
    return values;
}

} // namespace palette
