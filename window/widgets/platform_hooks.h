#pragma once

// What the platform's room lends the widgets, set once at start-up before the
// window opens. Each hook is null where the platform lends nothing of its
// kind (offscreen, and any platform without a room of its own): the widgets
// then go through Qt alone.

#include "color/color_model.h"
#include "raster/pixel_rect.h"
#include "raster/surface.h"

#include <functional>

class QWidget;

namespace palette {

// Puts a rectangle of a Surface at the same place on a widget's own native window.
using RowsOutput = std::function<void(const Surface& surface, PixelRect rect)>;
// Fills a widget's own native window with one colour.
using FillOutput = std::function<void(PackedRgb color)>;

struct PlatformHooks {
    // Give the widget a native window of its own and return what puts pixels
    // there; an empty output where the widget cannot have one.
    RowsOutput (*rowsOnOwnWindow)(QWidget& widget) = nullptr;
    FillOutput (*fillOnOwnWindow)(QWidget& widget) = nullptr;
    // True while the display server keeps the keyboard focus on this program's
    // windows, whatever Qt last concluded.
    bool (*serverKeepsFocus)() = nullptr;
    // Writes what the outputs above have queued on the display connection.
    void (*writeQueuedOutput)() = nullptr;
    // True where nothing reaches the screen before the display server's next
    // frame, whatever is sent between frames: a canvas then leaves its finished
    // drawing to the end of the pass, which puts the window out once.
    bool oneShowPerPass = false;
};

void SetPlatformHooks(const PlatformHooks& hooks);
const PlatformHooks& CurrentPlatformHooks();

} // namespace palette
