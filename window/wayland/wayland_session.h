#pragma once

// What the program does differently on Wayland, for as long as an instance
// lives: the quiet end when the compositor goes away. Entered only where Qt
// runs on its wayland platform (platform_session.cpp).

#include "window/wayland/wayland_quiet_compositor_loss.h"

namespace palette {

class WaylandSession {
public:
    // The name Qt gives the platform this room serves ("wayland-egl" starts alike).
    static constexpr const char* platformName = "wayland";

    // The application must exist.
    WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

private:
    QuietCompositorLoss m_compositorLoss;
};

} // namespace palette
