#pragma once

// Fills a native X window with one colour through its background pixel: the
// server paints it, now and on every exposure, and no pixels travel. For the
// swatch that takes a new colour on every motion event of a drag, where a
// repaint through the window's backing store costs a widget paint and a
// copy of its rectangle.

#include "color/color_model.h"

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace palette {

class X11Fill {
public:
    // Null unless the application runs on X through xcb and the window takes
    // colours as they are (see x11_window_format.h).
    static std::unique_ptr<X11Fill> For(std::uintptr_t window);

    X11Fill(xcb_connection_t* connection, std::uint32_t window);

    // Queued, not flushed: Qt flushes the connection when the loop next waits,
    // together with the window's own repaint.
    void Fill(PackedRgb color);

private:
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
};

} // namespace palette
