#include "x11_fill.h"

#include <xcb/xcb.h>

namespace palette {

X11Fill::X11Fill(X11Window window)
    : m_window(window)
{
}

void X11Fill::Fill(PackedRgb color) const
{
    // 0x00BBGGRR becomes the window's 0x00RRGGBB.
    const std::uint32_t pixel = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    xcb_change_window_attributes(m_window.connection, m_window.id, XCB_CW_BACK_PIXEL, &pixel);
    // Zero width and height: the whole window, painted in its new background.
    xcb_clear_area(m_window.connection, 0, m_window.id, 0, 0, 0, 0);
}

} // namespace palette
