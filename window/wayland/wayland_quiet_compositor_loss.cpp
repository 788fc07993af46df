#include "window/wayland/wayland_quiet_compositor_loss.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <atomic>
#include <cstdlib>

namespace palette {
namespace {

// Messages may come from Qt's own threads, its Wayland event reader among them.
std::atomic<wl_display*> watched = nullptr;
QtMessageHandler next = nullptr;

void EndIfCompositorLost(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    wl_display* display = watched.load();
    // A connection in error stays so: nothing more can be shown, and exit
    // handlers would only meet the same dead connection.
    if (display && wl_display_get_error(display) != 0)
        std::_Exit(0);
    if (next)
        next(type, context, message);
}

} // namespace

QuietCompositorLoss::QuietCompositorLoss()
{
    next = qInstallMessageHandler(EndIfCompositorLost);
}

QuietCompositorLoss::~QuietCompositorLoss()
{
    watched = nullptr;
    qInstallMessageHandler(next);
}

void QuietCompositorLoss::Watch()
{
    // Other platforms know no such resource and answer with null.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    watched = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

} // namespace palette
