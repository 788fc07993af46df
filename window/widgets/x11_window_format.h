#pragma once

// Whether pixels go to a native X window as they are kept here: depth 24
// at 32 bits per pixel, least significant byte first, red, green and blue
// in bits 16, 8 and 0 (the Surface's words, and a PackedRgb's channels in
// that order).

#include <cstdint>

struct xcb_connection_t;

namespace palette {

// Null unless the application runs on X through xcb.
xcb_connection_t* X11Connection();

// One round trip: ask once, when the window first shows something.
bool TakesSurfaceWords(xcb_connection_t* connection, std::uint32_t window);

} // namespace palette
