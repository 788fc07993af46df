#include "window/widgets/x11_fill.h"

#include "window/widgets/x11_window_format.h"

#include <xcb/xcb.h>

namespace palette {

std::unique_ptr<X11Fill> X11Fill::For(std::uintptr_t window)
{
    xcb_connection_t* connection = X11Connection();
    if (!TakesSurfaceWords(connection, std::uint32_t(window)))
        return nullptr;
    return std::make_unique<X11Fill>(connection, xcb_window_t(window));
}

X11Fill::X11Fill(xcb_connection_t* connection, std::uint32_t window)
    : m_connection(connection)
    , m_window(window)
{
}

void X11Fill::Fill(PackedRgb color)
{
    // 0x00BBGGRR becomes the window's 0x00RRGGBB.
    const std::uint32_t pixel = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXEL, &pixel);
    // Zero width and height: the whole window, painted in its new background.
    xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
}

} // namespace palette
