#include "x11_session.h"

#include "platform_hooks.h"
#include "x11_connection.h"
#include "x11_fill.h"
#include "x11_native_window.h"
#include "x11_rows.h"
#include "x11_server_focus.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <atomic>
#include <memory>

namespace palette {
namespace {

// Looked up once on the GUI thread, read by whatever thread warns.
std::atomic<xcb_connection_t*> watched = nullptr;

RowsOutput RowsOnOwnWindow(QWidget& widget)
{
    const std::optional<X11Window> window = MakeNativeWindow(widget);
    if (!window)
        return {};
    // Shared: a std::function is copyable, the graphics context it holds is not.
    auto rows = std::make_shared<X11Rows>(*window);
    return [rows](const Surface& surface, PixelRect rect) { rows->Put(surface, rect); };
}

FillOutput FillOnOwnWindow(QWidget& widget)
{
    const std::optional<X11Window> window = MakeNativeWindow(widget);
    if (!window)
        return {};
    return [fill = X11Fill(*window)](PackedRgb color) { fill.Fill(color); };
}

void WriteQueuedOutput()
{
    if (xcb_connection_t* connection = watched.load())
        xcb_flush(connection);
}

} // namespace

X11Session::X11Session()
{
    watched = X11Connection();
    // A widget with a native window of its own leaves its siblings painting through the top-level window.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    SetPlatformHooks({RowsOnOwnWindow, FillOnOwnWindow, ServerFocusIsOurs, WriteQueuedOutput});
}

X11Session::~X11Session()
{
    SetPlatformHooks({});
    watched = nullptr;
}

bool X11Session::DisplayLost()
{
    xcb_connection_t* connection = watched.load();
    return connection && xcb_connection_has_error(connection);
}

} // namespace palette
