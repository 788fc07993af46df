// Arbitrary bytes as the text of an edit field: the picker's number parser
// must agree with the reference reading, and the controller must take a
// typed text the way the picker promises: the channel is the low 32 bits
// clamped to 0..255, the field keeps the text until it loses the focus and
// then shows the clamped decimal.
#include "recording_fake.h"
#include "reference_field_number.h"

#include "color_model.h"
#include "control_numbers.h"
#include "controller.h"
#include "picker_types.h"
#include "rgb_fields.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace palette;
using fake::recorder;

namespace {

constexpr auto& fields = rgbFields;

// Texts and channels that no input can produce by accident in the other fields.
const std::string otherTexts[] = {"11", "22", "33"};
constexpr std::int32_t otherChannels[] = {1, 2, 3};

void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s for the %zu-byte text:", what, text.size());
    for (const char c : text)
        std::fprintf(stderr, " %02x", unsigned(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

void Expect(bool holds, const char* what, std::string_view text)
{
    if (!holds)
        Fail(what, text);
}

std::int32_t Clamped(std::int32_t value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

void StartState()
{
    pickerState = {};
    pickerState.hue = 10;
    pickerState.lightness = 100;
    pickerState.saturation = 200;
    for (int i = 0; i < 3; ++i) {
        pickerState.*fields[i].channel = otherChannels[i];
        recorder.texts[fields[i].control] = otherTexts[i];
    }
    recorder.calls.clear();
}

void CheckParse(std::string_view text, std::int64_t number)
{
    Expect(ParseFieldNumber(text) == number, "ParseFieldNumber differs from the reference", text);
}

// All three fields read back without clamping, as after a pick.
void CheckReadBack(std::string_view text, std::int64_t number)
{
    StartState();
    for (const RgbField& field : fields)
        recorder.texts[field.control] = std::string(text);
    ReadRgbFields();
    const std::int32_t expected = reference::LowWordSigned(number);
    for (const RgbField& field : fields)
        Expect(pickerState.*field.channel == expected, "a channel read back is not the low 32 bits", text);
}

void CheckTyped(std::string_view text, std::int64_t number, int index)
{
    const RgbField& typed = fields[index];
    StartState();
    recorder.texts[typed.control] = std::string(text);

    HandleControlEvent({typed.control, ControlEventKind::TextChange});
    const std::int32_t channel = Clamped(reference::LowWordSigned(number));
    Expect(pickerState.*typed.channel == channel, "the typed channel is not the clamped low 32 bits", text);
    Expect(recorder.texts[typed.control] == text, "the typed text changed before the field was left", text);
    for (int i = 0; i < 3; ++i) {
        if (i == index)
            continue;
        Expect(pickerState.*fields[i].channel == otherChannels[i], "another channel changed", text);
        Expect(recorder.texts[fields[i].control] == otherTexts[i], "another field's text changed", text);
    }
    std::int32_t hue = 0, lightness = 0, saturation = 0;
    RgbToHsl(pickerState.red, pickerState.green, pickerState.blue, hue, lightness, saturation);
    Expect(pickerState.hue == hue && pickerState.lightness == lightness && pickerState.saturation == saturation,
           "the colour does not follow the channels", text);

    HandleControlEvent({typed.control, ControlEventKind::FocusLost});
    Expect(recorder.texts[typed.control] == std::to_string(channel), "the left field does not show its channel", text);
    Expect(pickerState.*typed.channel == channel, "leaving the field changed its channel", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int64_t number = reference::FieldNumber(text);
    CheckParse(text, number);
    CheckReadBack(text, number);
    CheckTyped(text, number, int(size % 3));
    return 0;
}
