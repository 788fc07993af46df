/*
 * Routes control events through a fixed table to field picks, bar picks and red, green and blue
 * field edits, and keeps pickerState, the two pictures and the three fields in step. A pick sets
 * hue and saturation, or lightness, from the pointer, redraws, writes the RGB text from the HSL
 * state, then reads that text back into the channels. A field edit clamps one channel, rederives
 * HSL and redraws without rewriting any field. Losing focus replaces a field's text with its
 * clamped channel.
 */
#include "controller.h"

#include "clamp_component.h"
#include "color_model.h"
#include "control_numbers.h"
#include "controls.h"
#include "render.h"
#include "rgb_fields.h"

#include <algorithm>
#include <charconv>

namespace palette {

namespace {

// Gives the pickerState channel a red, green or blue field fills, or null for any other control,
// which makes RgbFieldChanged and RgbFieldLeft do nothing.
std::int32_t* ChannelOf(std::int32_t control)
{
    for (const RgbField& field : rgbFields) {
        if (field.control == control)
            return &(pickerState.*field.channel);
    }
    return nullptr;
}

// The low 32 bits of the parsed number, read as signed (modular since C++20).
std::int32_t FieldValue(std::int32_t control)
{
    // ParseFieldNumber reads "$ff" as 255, "%101" as 5 and "12ab" as 12, since it stops at the
    // first character that is no digit of the base.
    return static_cast<std::int32_t>(ParseFieldNumber(GetControlText(control)));
}

// Runs three times per motion event while dragging, so no streams and no heap.
void SetDecimalText(std::int32_t control, std::int32_t value)
{
    // Eleven characters fit the longest value; to_chars writes no terminator, and the view takes
    // its length from result.ptr.
    char buffer[12]; // "-2147483648"
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetControlText(control, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

enum class Condition { None, LeftButtonHeld };

struct DispatchRow {
    std::int32_t control;
    ControlEventKind kind;
    Condition condition;
    void (*action)(const ControlEvent& event);
};

void PickInFieldAt(const ControlEvent& event) { PickInField(event.x, event.y); }
void PickOnBarAt(const ControlEvent& event) { PickOnBar(event.y); }
void FieldChanged(const ControlEvent& event) { RgbFieldChanged(event.control); }
void FieldLeft(const ControlEvent& event) { RgbFieldLeft(event.control); }

using enum ControlEventKind;

// Every pair not listed here is ignored: no state change, no drawing, no text.
constexpr DispatchRow dispatchTable[] = {
    {ColorField, LeftButtonDown, Condition::None, PickInFieldAt},
    {ColorField, MouseMove, Condition::LeftButtonHeld, PickInFieldAt},
    {LightnessBar, LeftButtonDown, Condition::None, PickOnBarAt},
    {LightnessBar, MouseMove, Condition::LeftButtonHeld, PickOnBarAt},
    {RedEdit, TextChange, Condition::None, FieldChanged},
    {GreenEdit, TextChange, Condition::None, FieldChanged},
    {BlueEdit, TextChange, Condition::None, FieldChanged},
    {RedEdit, FocusLost, Condition::None, FieldLeft},
    {GreenEdit, FocusLost, Condition::None, FieldLeft},
    {BlueEdit, FocusLost, Condition::None, FieldLeft},
};

// A row with a condition matches only when it holds, so a move with no left button held does
// nothing.
bool ConditionHolds(Condition condition, const ControlEvent& event)
{
    switch (condition) {
    case Condition::None:
        return true;
    case Condition::LeftButtonHeld:
        return (event.buttons & LeftButtonBit) != 0;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace

void InitPickerViews()
{
    RenderFieldImage();
    DrawColorField();
    DrawLightnessBar();
    WriteRgbFields();
    // Reading back makes the channels hold exactly the numbers the fields now show.
    ReadRgbFields();
}

void HandleControlEvent(const ControlEvent& event)
{
    // The first matching row runs and the search stops.
    for (const DispatchRow& row : dispatchTable) {
        if (row.control == event.control && row.kind == event.kind && ConditionHolds(row.condition, event)) {
            row.action(event);
            return;
        }
    }
}

void PickInField(std::int32_t x, std::int32_t y)
{
    // RenderFieldImage puts saturation s at row 256 - s, so lower on the field means less
    // saturated.
    pickerState.hue = ClampComponent(x);
    pickerState.saturation = 255 - ClampComponent(y);
    DrawColorField();
    DrawLightnessBar();
    WriteRgbFields();
    ReadRgbFields();
}

void PickOnBar(std::int32_t y)
{
    pickerState.lightness = 255 - ClampComponent(y);
    // The bar sets the swatch too; nothing else on the field depends on lightness.
    DrawLightnessBar();
    WriteRgbFields();
    ReadRgbFields();
}

void WriteRgbFields()
{
    std::int32_t red = 0, green = 0, blue = 0;
    HslToRgb(static_cast<float>(pickerState.hue), static_cast<float>(pickerState.lightness),
             static_cast<float>(pickerState.saturation), red, green, blue);
    SetDecimalText(RedEdit, red);
    SetDecimalText(GreenEdit, green);
    SetDecimalText(BlueEdit, blue);
}

void ReadRgbFields()
{
    // The parsed text is stored unclamped.
    for (const RgbField& field : rgbFields)
        pickerState.*field.channel = FieldValue(field.control);
}

void RgbFieldChanged(std::int32_t control)
{
    std::int32_t* channel = ChannelOf(control);
    if (!channel)
        return;
    // Only the channel is clamped: the field keeps the user's text until it loses focus.
    *channel = ClampComponent(FieldValue(control));
    // The fields are left alone here, so the typed text stays as it is while the pictures follow
    // it.
    RgbToHsl(pickerState.red, pickerState.green, pickerState.blue,
             pickerState.hue, pickerState.lightness, pickerState.saturation);
    DrawColorField();
    DrawLightnessBar();
}

void RgbFieldLeft(std::int32_t control)
{
    const std::int32_t* channel = ChannelOf(control);
    if (!channel)
        return;
    // Text that parsed outside the clamp's range now shows the clamped value the channel holds.
    SetDecimalText(control, *channel);
}

} // namespace palette
