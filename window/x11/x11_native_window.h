#pragma once

// The one way a widget gets a native X window of its own for pixels that
// bypass Qt: the canvases' rows and the swatch's fill. Only where pixels map
// 1:1 and the window keeps them as they are kept here: depth 24 at 32 bits
// per pixel, least significant byte first, red, green and blue in bits 16, 8
// and 0 (the Surface's words, and a PackedRgb's channels in that order).

#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;

namespace palette {

struct X11Window {
    xcb_connection_t* connection = nullptr;
    std::uint32_t id = 0;
};

// Gives the widget a native X window of its own, where the platform is X and
// pixels map 1:1, and returns it if it takes Surface words as they are;
// nothing elsewhere (a scaled screen, another pixel format). Its siblings
// and ancestors keep painting through the top-level window. One round trip:
// call it once, when the widget first shows something.
std::optional<X11Window> MakeNativeWindow(QWidget& widget);

} // namespace palette
