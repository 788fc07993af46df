#pragma once

// Fills a native X window with one colour through its background pixel: the
// server paints it, now and on every exposure, and no pixels travel. For the
// swatch that takes a new colour on every motion event of a drag, where a
// repaint through the window's backing store costs a widget paint and a
// copy of its rectangle.

#include "color_model.h"
#include "x11_native_window.h"

namespace palette {

class X11Fill {
public:
    explicit X11Fill(X11Window window);

    // Queued, not flushed: written together with the window's own repaint.
    void Fill(PackedRgb color) const;

private:
    X11Window m_window;
};

} // namespace palette
