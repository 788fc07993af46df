/*
 * Stands in for palette's control-text and drawing functions. Each call appends one line to
 * fake::recorder.calls, and texts live in fake::recorder.texts, so Get returns what the last Set
 * or the test stored. The two draw calls also record pickerState's hue, lightness and saturation
 * at the moment of drawing.
 */
#include "recording_fake.h"

#include "controls.h"
#include "picker_types.h"
#include "render.h"

namespace {

void RecordDrawing(const char* name)
{
    const palette::PickerState& s = palette::pickerState;
    fake::recorder.calls << QStringLiteral("%1 %2 %3 %4").arg(name).arg(s.hue).arg(s.lightness).arg(s.saturation);
}

} // namespace

namespace palette {

std::string GetControlText(std::int32_t control)
{
    fake::recorder.calls << QStringLiteral("Get %1").arg(control);
    const auto found = fake::recorder.texts.find(control);
    // A control that was never set reads as empty text.
    return found == fake::recorder.texts.end() ? std::string() : found->second;
}

void SetControlText(std::int32_t control, std::string_view text)
{
    fake::recorder.calls << QStringLiteral("Set %1 %2").arg(control).arg(QString::fromUtf8(text.data(), qsizetype(text.size())));
    fake::recorder.texts[control] = std::string(text);
}

void RenderFieldImage() { fake::recorder.calls << QStringLiteral("RenderFieldImage"); }
void DrawColorField() { RecordDrawing("DrawColorField"); }
void DrawLightnessBar() { RecordDrawing("DrawLightnessBar"); }

} // namespace palette
