#include "platform_session.h"

#include "wayland_session.h"
#include "x11_session.h"

#include <QGuiApplication>

namespace palette {

PlatformSession::PlatformSession()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String(X11Session::platformName)) {
        m_x11 = std::make_unique<X11Session>();
        m_displayLoss.emplace(X11Session::DisplayLost);
    }
    if (platform.startsWith(QLatin1String(WaylandSession::platformName))) {
        m_wayland = std::make_unique<WaylandSession>();
        m_displayLoss.emplace(WaylandSession::DisplayLost);
    }
}

PlatformSession::~PlatformSession() = default;

} // namespace palette
