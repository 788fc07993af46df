/*
 * Gives a widget a native X window of its own, then checks in one round trip whether that window
 * stores pixels as Surface words. The check covers the server's image byte order, its depth-24
 * pixmap format, and the masks of the window's visual. MakeNativeWindow refuses scaled widgets
 * before creating anything, and sets the attributes before winId() makes the window.
 */
#include "x11_native_window.h"

#include "x11_connection.h"

#include <QWidget>

#include <xcb/xcb.h>

namespace palette {
namespace {

// The first depth-24 pixmap format decides; no such format gives false.
bool StoresWordsAsSurface(const xcb_setup_t* setup)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == 24)
            return it.data->bits_per_pixel == 32;
    }
    return false;
}

// A visual not found on any screen gives false.
bool HasSurfaceMasks(const xcb_setup_t* setup, xcb_visualid_t visual)
{
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
            for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual)
                    return v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}

bool TakesSurfaceWords(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto attributesCookie = xcb_get_window_attributes(connection, window);
    // X11Reply frees each reply on return. A failed request gives a null reply and therefore
    // false.
    const X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    const X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return geometry && attributes && geometry->depth == 24 && StoresWordsAsSurface(setup)
        && HasSurfaceMasks(setup, attributes->visual);
}

} // namespace

std::optional<X11Window> MakeNativeWindow(QWidget& widget)
{
    xcb_connection_t* connection = X11Connection();
    // At any other ratio, widget pixels would not map one to one onto window pixels.
    if (!connection || widget.devicePixelRatio() != 1)
        return std::nullopt;
    // Both attributes must be set before winId(), which creates the window. Without the first, the
    // widget's ancestors would become native too.
    widget.setAttribute(Qt::WA_DontCreateNativeAncestors);
    widget.setAttribute(Qt::WA_NativeWindow);
    const auto window = xcb_window_t(widget.winId());
    // On refusal here the widget keeps its native window; only the output is withheld.
    if (window == 0 || !TakesSurfaceWords(connection, window))
        return std::nullopt;
    return X11Window{connection, window};
}

} // namespace palette
