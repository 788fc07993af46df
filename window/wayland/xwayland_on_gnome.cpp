#include "xwayland_on_gnome.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <algorithm>

namespace palette {
namespace {

// The desktop names a list of desktops it is compatible with ("ubuntu:GNOME").
bool OnGnome()
{
    const QByteArrayList desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return std::any_of(desktops.begin(), desktops.end(),
        [](const QByteArray& desktop) { return desktop.compare("GNOME", Qt::CaseInsensitive) == 0; });
}

} // namespace

void PreferXWaylandOnGnome()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY") || !OnGnome())
        return;
    // Wayland still, should XWayland not answer.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

} // namespace palette
