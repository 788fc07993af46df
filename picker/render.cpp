#include "render.h"

#include "button_face.h"
#include "color_model.h"
#include "control_numbers.h"
#include "control_table.h"
#include "controls.h"
#include "drawing.h"
#include "hue_row.h"
#include "lightness_column.h"
#include "picker_types.h"

#include <algorithm>
#include <array>
#include <limits>

namespace palette {
namespace {

constexpr PackedRgb Black = 0;
// The bar: a black strip whose inner columns carry one line of colour per
// lightness, and the pointer to its right on the button face.
constexpr std::int32_t BarStripWidth = 20;
constexpr std::int32_t BarLineLeft = 1;
constexpr std::int32_t BarLineRight = BarStripWidth - 2;
constexpr std::int32_t BarPointerX = BarStripWidth + 2;

// Held within the 32-bit range. Arguments and state may be any 32-bit
// values; saturating keeps far-off shapes far off instead of overflowing.
std::int32_t Saturated(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Offset(std::int32_t v, std::int32_t d) { return Saturated(std::int64_t(v) + d); }
std::int32_t FromTop(std::int32_t v) { return Saturated(255 - std::int64_t(v)); }

PackedRgb StateColor()
{
    std::int32_t red, green, blue;
    HslToRgb(float(pickerState.hue), float(pickerState.lightness), float(pickerState.saturation), red, green, blue);
    return PackRgb(red, green, blue);
}

} // namespace

void RenderFieldImage()
{
    // Runs once; should it run again, the earlier image is not left behind.
    ReleaseImage(pickerState.fieldImage);
    pickerState.fieldImage = CreateImage(FieldSize, FieldSize);
    if (pickerState.fieldImage == 0)
        return;
    if (!BeginDrawImage(pickerState.fieldImage))
        return;
    FillRect(0, 0, FieldSize, FieldSize, Black);
    // Row by row, the colours HslToRgb(h, 127.5, s) gives for h = 1 to 255.
    const HueRow hues;
    std::array<PackedRgb, HueRow::hueCount> row;
    for (std::int32_t s = 1; s <= 255; ++s) {
        hues.Convert(127.5f, float(s), row);
        for (std::int32_t h = 1; h <= 255; ++h)
            SetPixel(h, 256 - s, row[std::size_t(h - HueRow::firstHue)]);
    }
    EndDraw();
}

void DrawColorField()
{
    if (!BeginDrawCanvas(ColorField))
        return;
    if (pickerState.fieldImage != 0)
        CopyImage(pickerState.fieldImage, 0, 0);
    DrawFieldMarker(pickerState.hue, FromTop(pickerState.saturation));
    SetLabelBackColor(NewSwatch, StateColor());
    EndDraw();
}

void DrawFieldMarker(std::int32_t x, std::int32_t y)
{
    if (x < 255)
        ++x;
    if (y < 255)
        ++y;
    FillRect(Offset(x, -1), Offset(y, -9), 3, 5, Black);
    FillRect(Offset(x, -1), Offset(y, 5), 3, 5, Black);
    FillRect(Offset(x, -9), Offset(y, -1), 5, 3, Black);
    FillRect(Offset(x, 5), Offset(y, -1), 5, 3, Black);
}

void DrawLightnessBar()
{
    if (!BeginDrawCanvas(LightnessBar))
        return;
    // The face only right of the strip: the strip covers every row the face would, left of it.
    FillRect(BarStripWidth, 0, FieldSize - BarStripWidth, FieldSize, ButtonFaceColor());
    FillRect(0, 0, BarStripWidth, FieldSize, Black);
    // One line per lightness, the colours HslToRgb(hue, i, saturation) gives for i = 1 to 255.
    LightnessColumn::Colors lines;
    LightnessColumn::Convert(float(pickerState.hue), float(pickerState.saturation), lines);
    for (std::int32_t i = 1; i <= 255; ++i)
        DrawLine(BarLineLeft, 256 - i, BarLineRight, 256 - i, lines[std::size_t(i - LightnessColumn::firstLightness)]);
    DrawBarPointer(BarPointerX, FromTop(pickerState.lightness));
    SetLabelBackColor(NewSwatch, StateColor());
    EndDraw();
}

void DrawBarPointer(std::int32_t x, std::int32_t y)
{
    if (y <= 5)
        y = 5;
    if (y >= 250)
        y = 250;
    DrawLineExtent(x, y, 5, -5, Black);
    DrawLineExtent(x, y, 5, 5, Black);
    DrawLine(Offset(x, 5), y - 5, Offset(x, 5), y + 5, Black);
    FloodFill(Offset(x, 2), y, Black, Black);
}

} // namespace palette
