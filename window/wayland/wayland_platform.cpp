/*
 * Adapts the program to Qt's Wayland platform: the constructor looks up Qt's Wayland display
 * connection, DisplayLost reports true once that connection carries an error or the base check
 * agrees, and every pass shows once. The room registered here pairs the name "wayland" with the
 * GNOME XWayland preference and a maker of WaylandPlatform.
 */
#include "wayland_platform.h"

#include "platform_room.h"
#include "xwayland_on_gnome.h"

#include <QGuiApplication>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>

#include <memory>

namespace palette {
namespace {

wl_display* WaylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Null off Wayland or without a QGuiApplication; DisplayLost then rests on the base check
    // alone.
    const auto* wayland = application ? application->nativeInterface<QNativeInterface::QWaylandApplication>() : nullptr;
    return wayland ? wayland->display() : nullptr;
#else
    // Qt 6.4 hands out its Wayland connection only through its private platform interface; 6.5 makes it public.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
#endif
}

std::unique_ptr<Platform> Enter()
{
    return std::make_unique<WaylandPlatform>();
}

} // namespace

WaylandPlatform::WaylandPlatform()
    : m_display(WaylandDisplay())
{
}

// A connection in error stays so.
bool WaylandPlatform::DisplayLost(const QString& message) const
{
    return (m_display && wl_display_get_error(m_display) != 0) || Platform::DisplayLost(message);
}

bool WaylandPlatform::OneShowPerPass() const
{
    return true;
}

extern const PlatformRoom WaylandRoom{"wayland", PreferXWaylandOnGnome, Enter};

} // namespace palette
