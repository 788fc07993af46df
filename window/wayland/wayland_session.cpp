#include "window/wayland/wayland_session.h"

namespace palette {

WaylandSession::WaylandSession()
{
    m_compositorLoss.Watch();
}

} // namespace palette
