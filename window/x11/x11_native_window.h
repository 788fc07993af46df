#pragma once

// Whether pixels go to a native X window as they are kept here: depth 24
// at 32 bits per pixel, least significant byte first, red, green and blue
// in bits 16, 8 and 0 (the Surface's words, and a PackedRgb's channels in
// that order).

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace palette {

// Null unless the application runs on X through xcb.
xcb_connection_t* X11Connection();

// One round trip: ask once, when the window first shows something.
bool TakesSurfaceWords(xcb_connection_t* connection, std::uint32_t window);

// Gives the widget a native X window of its own, where the platform is X and
// pixels map 1:1, and returns it; 0 elsewhere (the offscreen platform, a
// scaled screen). Its siblings and ancestors keep painting through the window.
std::uintptr_t OwnX11Window(QWidget& widget);

} // namespace palette
