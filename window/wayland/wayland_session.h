#pragma once

// What the program does differently on Wayland, for as long as an instance
// lives: whether the compositor went away, and one surface commit for all
// that one event draws. Entered only where Qt runs on its wayland platform
// (platform_session.cpp).

namespace palette {

class WaylandSession {
public:
    // The name Qt gives the platform this room serves ("wayland-egl" starts alike).
    static constexpr const char* platformName = "wayland";

    // The application must exist.
    WaylandSession();
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Whether the connection to the compositor broke; safe from Qt's own threads.
    static bool DisplayLost();
};

} // namespace palette
