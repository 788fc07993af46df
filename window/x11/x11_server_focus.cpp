#include "window/widgets/server_focus.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace palette {

bool ServerFocusIsOurs()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!reply)
        return false;
    for (QWindow* window : QGuiApplication::allWindows()) {
        // winId() would create a native window for one that has none.
        if (window->handle() && window->winId() == reply->focus)
            return true;
    }
    return false;
}

} // namespace palette
