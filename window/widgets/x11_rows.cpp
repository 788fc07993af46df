/*
 * Puts rectangles of a Surface on a native X window with PutImage. For() first checks, in one
 * round trip, that the window stores pixels exactly as Surface words. Only then does it build an
 * X11Rows, whose constructor makes a graphics context on that window. Put clips each rectangle,
 * cuts it into bands that fit one request, packs narrower rows into a reused buffer and flushes
 * once at the end. The destructor frees the context only while the application still has the same
 * connection.
 */
#include "window/widgets/x11_rows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace palette {
namespace {

// Bytes of each PutImage request that come before the pixel data; they are taken off the maximum
// request size so that a band's data fits.
constexpr std::size_t putImageHeaderBytes = 24;

// Null outside a Qt GUI application, or where Qt does not run on X through xcb.
xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The server must send image bytes least significant first. The first depth-24 pixmap format
// decides whether pixels take 32 bits. With no depth-24 format at all, the answer is false.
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

// Searches every screen and depth for the window's visual. Its masks must put red, green and blue
// at bits 16, 8 and 0. A visual that is not found gives false.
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

} // namespace

// Null without an xcb connection, for a zero id, when either reply fails, or when the format does
// not suit; the caller then draws through Qt.
std::unique_ptr<X11Rows> X11Rows::For(std::uintptr_t window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0)
        return nullptr;
    const auto id = xcb_window_t(window);
    // One round trip, when the canvas first shows a picture.
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const auto attributesCookie = xcb_get_window_attributes(connection, id);
    // A failed request yields a null reply, which makes `suits` false. free() on null does
    // nothing, so both frees below hold in every case.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, attributesCookie, nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool suits = geometry && attributes && geometry->depth == 24 && StoresWordsAsSurface(setup)
        && HasSurfaceMasks(setup, attributes->visual);
    std::free(geometry);
    std::free(attributes);
    if (!suits)
        return nullptr;
    return std::make_unique<X11Rows>(connection, id);
}

// The server gives its maximum request length in 4-byte units, hence the multiplication by 4.
X11Rows::X11Rows(xcb_connection_t* connection, std::uint32_t window)
    : m_connection(connection)
    , m_window(window)
    , m_gc(xcb_generate_id(connection))
    , m_maxRequestBytes(std::size_t(xcb_get_maximum_request_length(connection)) * 4)
{
    // A context with no values set, made on the window itself so that it matches the window's
    // screen and depth.
    xcb_create_gc(m_connection, m_gc, m_window, 0, nullptr);
}

X11Rows::~X11Rows()
{
    // The connection lives as long as the application; without one there is nothing to free.
    if (Connection() == m_connection)
        xcb_free_gc(m_connection, m_gc);
}

// Clipped to the surface first. For example, a rectangle from -5 to 10 across an 8-pixel-wide
// surface sends columns 0 to 8.
void X11Rows::Put(const Surface& surface, PixelRect rect)
{
    const auto left = std::int32_t(std::max<std::int64_t>(rect.left, 0));
    const auto top = std::int32_t(std::max<std::int64_t>(rect.top, 0));
    const auto right = std::int32_t(std::min<std::int64_t>(rect.right, surface.Width()));
    const auto bottom = std::int32_t(std::min<std::int64_t>(rect.bottom, surface.Height()));
    if (left >= right || top >= bottom)
        return;
    const auto width = std::size_t(right - left);
    const std::size_t rowBytes = width * sizeof(std::uint32_t);
    // Rows per request. With a maximum of 262140 bytes and a width of 100 pixels, a row is 400
    // bytes and a band is (262140 - 24) / 400 = 655 rows. A band always has at least one row.
    const auto bandRows = std::int32_t(std::max<std::size_t>(1, (m_maxRequestBytes - putImageHeaderBytes) / rowBytes));
    for (std::int32_t y = top; y < bottom; y += bandRows) {
        const std::int32_t rows = std::min(bandRows, bottom - y);
        const std::uint32_t* words = surface.Row(y) + left;
        // Full rows lie one after the other in the surface already.
        if (width != std::size_t(surface.Width())) {
            // The buffer is kept between calls, so its capacity only grows and a drag reuses it.
            m_packed.resize(width * std::size_t(rows));
            for (std::int32_t r = 0; r < rows; ++r)
                std::copy_n(surface.Row(y + r) + left, width, m_packed.begin() + std::ptrdiff_t(width * std::size_t(r)));
            words = m_packed.data();
        }
        // Z-pixmap at depth 24 with no left pad. Size and position are cast down to the protocol's
        // 16-bit fields.
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, std::uint16_t(width),
            std::uint16_t(rows), std::int16_t(left), std::int16_t(y), 0, 24,
            std::uint32_t(rowBytes * std::size_t(rows)), reinterpret_cast<const std::uint8_t*>(words));
    }
    // One flush after all bands sends them together; PutImage has no reply to wait for.
    xcb_flush(m_connection);
}

} // namespace palette
