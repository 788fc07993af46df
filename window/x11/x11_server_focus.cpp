#include "x11_server_focus.h"

#include "x11_connection.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace palette {

bool ServerFocusIsOurs()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const X11Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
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
