// The three number fields written on one pick of a drag and repainted, on the
// real window: what each motion event pays for its texts.

#include "window/control_numbers.h"
#include "window/controls.h"
#include "window/run_picker.h"
#include "window/run_picker_testing.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <string>

using namespace palette;

namespace {

void BM_FieldTexts(benchmark::State& state)
{
    OpenPickerWindow();
    CreatePickerControls();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        ++step;
        SetControlText(RedEdit, std::to_string(step % 256));
        SetControlText(GreenEdit, std::to_string((step * 7) % 256));
        SetControlText(BlueEdit, std::to_string((step * 13) % 256));
        QCoreApplication::processEvents();
    }
    ClosePickerWindow();
}
BENCHMARK(BM_FieldTexts)->Unit(benchmark::kMicrosecond);

// A step along the hue at full saturation and middle lightness: one channel
// changes, the other two keep their texts.
void BM_FieldTextsOneChanges(benchmark::State& state)
{
    OpenPickerWindow();
    CreatePickerControls();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        ++step;
        SetControlText(RedEdit, "255");
        SetControlText(GreenEdit, std::to_string(step % 256));
        SetControlText(BlueEdit, "0");
        QCoreApplication::processEvents();
    }
    ClosePickerWindow();
}
BENCHMARK(BM_FieldTextsOneChanges)->Unit(benchmark::kMicrosecond);

} // namespace
