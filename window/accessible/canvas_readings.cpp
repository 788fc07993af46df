/*
 * A fixed table maps canvas numbers to a role and a function that reads the picker's current
 * state; lookup is a linear scan, and a number not in the table gets null.
 */
#include "canvas_readings.h"

#include "control_numbers.h"
#include "picker_types.h"

namespace palette {
namespace {

// The field marks hue across and saturation down; the bar marks lightness.
CanvasReading ReadColorField()
{
    return {QStringLiteral("hue %1, saturation %2").arg(pickerState.hue).arg(pickerState.saturation), {}, 0, 0};
}

CanvasReading ReadLightnessBar()
{
    // Lightness is also the slider's value, within 0 to 255.
    return {QStringLiteral("lightness %1").arg(pickerState.lightness), pickerState.lightness, 0, 255};
}

constexpr CanvasReadingRow canvasReadings[] = {
    {ColorField, QAccessible::ColorChooser, ReadColorField},
    {LightnessBar, QAccessible::Slider, ReadLightnessBar},
};

} // namespace

const CanvasReadingRow* FindCanvasReading(std::int32_t number)
{
    for (const CanvasReadingRow& row : canvasReadings) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

} // namespace palette
