#include "window/wayland/wayland_session.h"

#include "window/widgets/platform_hooks.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <atomic>

namespace palette {
namespace {

// Looked up once on the GUI thread, read by whatever thread warns (Qt's
// Wayland event reader among them).
std::atomic<wl_display*> watched = nullptr;

} // namespace

WaylandSession::WaylandSession()
{
    // Qt 6.4 hands out its Wayland connection only through its platform interface.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    watched = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    // A commit shows nothing before the compositor's next frame, and each one costs a copy of the
    // window in Qt and a pass in the compositor: what one event draws goes out in one.
    PlatformHooks hooks;
    hooks.oneShowPerPass = true;
    SetPlatformHooks(hooks);
}

WaylandSession::~WaylandSession()
{
    SetPlatformHooks({});
    watched = nullptr;
}

// A connection in error stays so.
bool WaylandSession::DisplayLost()
{
    wl_display* display = watched.load();
    return display && wl_display_get_error(display) != 0;
}

} // namespace palette
