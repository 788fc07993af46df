// The three number fields written on one pick of a drag and repainted, on the
// real window: what each motion event pays for its texts.

#include "control_numbers.h"
#include "controls.h"
#include "run_picker.h"
#include "run_picker_testing.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace palette;

namespace {

// Writes the three fields' texts for step 1, 2, ... and lets the window repaint them.
template <class TextsOfStep>
void WriteFieldTexts(benchmark::State& state, TextsOfStep textsOf)
{
    OpenPickerWindow();
    CreatePickerControls();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const std::array<std::string, 3> texts = textsOf(++step);
        SetControlText(RedEdit, texts[0]);
        SetControlText(GreenEdit, texts[1]);
        SetControlText(BlueEdit, texts[2]);
        QCoreApplication::processEvents();
    }
    ClosePickerWindow();
}

void BM_FieldTexts(benchmark::State& state)
{
    WriteFieldTexts(state, [](int step) {
        return std::array{std::to_string(step % 256), std::to_string((step * 7) % 256),
            std::to_string((step * 13) % 256)};
    });
}
BENCHMARK(BM_FieldTexts)->Unit(benchmark::kMicrosecond);

// A step along the hue at full saturation and middle lightness: one channel
// changes, the other two keep their texts.
void BM_FieldTextsOneChanges(benchmark::State& state)
{
    WriteFieldTexts(state, [](int step) {
        return std::array<std::string, 3>{"255", std::to_string(step % 256), "0"};
    });
}
BENCHMARK(BM_FieldTextsOneChanges)->Unit(benchmark::kMicrosecond);

} // namespace
