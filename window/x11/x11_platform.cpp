#include "x11_platform.h"

#include "platform_room.h"
#include "x11_connection.h"
#include "x11_fill.h"
#include "x11_native_window.h"
#include "x11_rows.h"
#include "x11_server_focus.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <memory>

namespace palette {

X11Platform::X11Platform()
    : m_connection(X11Connection())
{
    // A widget with a native window of its own leaves its siblings painting through the top-level window.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

RowsOutput X11Platform::RowsOnOwnWindow(QWidget& widget)
{
    const std::optional<X11Window> window = MakeNativeWindow(widget);
    if (!window)
        return {};
    // Shared: a std::function is copyable, the graphics context it holds is not.
    auto rows = std::make_shared<X11Rows>(*window);
    return [rows](const Surface& surface, PixelRect rect) { rows->Put(surface, rect); };
}

FillOutput X11Platform::FillOnOwnWindow(QWidget& widget)
{
    const std::optional<X11Window> window = MakeNativeWindow(widget);
    if (!window)
        return {};
    return [fill = X11Fill(*window)](PackedRgb color) { fill.Fill(color); };
}

bool X11Platform::ServerKeepsFocus()
{
    return ServerFocusIsOurs();
}

void X11Platform::WriteQueuedOutput()
{
    if (m_connection)
        xcb_flush(m_connection);
}

// A connection in error stays so.
bool X11Platform::DisplayLost(const QString& message) const
{
    return (m_connection && xcb_connection_has_error(m_connection)) || Platform::DisplayLost(message);
}

namespace {

// A drag puts a few small changed rectangles on the screen per motion event.
// Through shared memory each one makes the next paint wait for the X server
// to confirm it has read the last (a round trip, handed between threads);
// sent in the request itself they need no answer.
void BeforeApplication()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

std::unique_ptr<Platform> Enter()
{
    return std::make_unique<X11Platform>();
}

} // namespace

extern const PlatformRoom X11Room{"xcb", BeforeApplication, Enter};

} // namespace palette
