#pragma once

// Puts rectangles of a Surface on a native X window with one PutImage request
// each (split only where the server's request size demands it), flushed at
// once. For canvases redrawn on every motion event: going through the
// top-level window's backing store costs a widget repaint, region bookkeeping
// and a second copy of the pixels for each one.

#include "pixel_rect.h"
#include "surface.h"
#include "x11_native_window.h"

#include <cstdint>
#include <vector>

namespace palette {

class X11Rows {
public:
    explicit X11Rows(X11Window window);
    ~X11Rows();
    X11Rows(const X11Rows&) = delete;
    X11Rows& operator=(const X11Rows&) = delete;

    // The rectangle's pixels go to the same place on the window; clipped to the surface.
    void Put(const Surface& surface, PixelRect rect);

private:
    X11Window m_window;
    std::uint32_t m_gc = 0;
    std::size_t m_maxRequestBytes = 0;
    // Rows of a rectangle narrower than the surface, packed for the request.
    std::vector<std::uint32_t> m_packed;
};

} // namespace palette
