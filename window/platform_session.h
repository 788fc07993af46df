#pragma once

// What the program does differently on the platform Qt runs on, for as long
// as an instance lives. The one place that looks at the platform's name: a
// platform with a room of its own is entered here; on any other (offscreen,
// for one) the widgets go through Qt alone.

#include "quiet_display_loss.h"

#include <memory>
#include <optional>

namespace palette {

class WaylandSession;
class X11Session;

class PlatformSession {
public:
    // The application must exist.
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

private:
    std::unique_ptr<X11Session> m_x11;
    std::unique_ptr<WaylandSession> m_wayland;
    // Last, so that it lets go first.
    std::optional<QuietDisplayLoss> m_displayLoss;
};

} // namespace palette
