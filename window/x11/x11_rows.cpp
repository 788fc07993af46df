/*
 * Sends Surface rectangles to an X11Window with PutImage, through a graphics context made in the
 * constructor. Put clips, cuts the rectangle into bands that fit one request, packs narrower rows
 * into a reused buffer and flushes once. The destructor frees the context only while the
 * application's connection is still the one it was made on.
 */
#include "x11_rows.h"

#include "x11_connection.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace palette {
namespace {

// Bytes of a PutImage request before its pixel data; they are taken off the request limit.
constexpr std::size_t putImageHeaderBytes = 24;

} // namespace

// The request limit arrives in 4-byte units.
X11Rows::X11Rows(X11Window window)
    : m_window(window)
    , m_gc(xcb_generate_id(window.connection))
    , m_maxRequestBytes(std::size_t(xcb_get_maximum_request_length(window.connection)) * 4)
{
    xcb_create_gc(m_window.connection, m_gc, m_window.id, 0, nullptr);
}

X11Rows::~X11Rows()
{
    // The connection lives as long as the application; without one there is nothing to free.
    if (X11Connection() == m_window.connection)
        xcb_free_gc(m_window.connection, m_gc);
}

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
    // For example, a 262140-byte limit and a 100-pixel width give 400-byte rows and (262140 - 24)
    // / 400 = 655 rows per request. A band always has at least one row.
    const auto bandRows = std::int32_t(std::max<std::size_t>(1, (m_maxRequestBytes - putImageHeaderBytes) / rowBytes));
    for (std::int32_t y = top; y < bottom; y += bandRows) {
        const std::int32_t rows = std::min(bandRows, bottom - y);
        const std::uint32_t* words = surface.Row(y) + left;
        // Full rows lie one after the other in the surface already.
        if (width != std::size_t(surface.Width())) {
            m_packed.resize(width * std::size_t(rows));
            for (std::int32_t r = 0; r < rows; ++r)
                std::copy_n(surface.Row(y + r) + left, width, m_packed.begin() + std::ptrdiff_t(width * std::size_t(r)));
            words = m_packed.data();
        }
        // Size and position are cast down to the protocol's 16-bit fields.
        xcb_put_image(m_window.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window.id, m_gc, std::uint16_t(width),
            std::uint16_t(rows), std::int16_t(left), std::int16_t(y), 0, 24,
            std::uint32_t(rowBytes * std::size_t(rows)), reinterpret_cast<const std::uint8_t*>(words));
    }
    // One flush after every band; no reply is awaited.
    xcb_flush(m_window.connection);
}

} // namespace palette
