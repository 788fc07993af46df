/*
 * Finds the running application's xcb connection through Qt's X11 native interface. It is null
 * when the instance is no QGuiApplication or does not run on X.
 */
#include "x11_connection.h"

#include <QGuiApplication>

namespace palette {

xcb_connection_t* X11Connection()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace palette
