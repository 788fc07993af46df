#pragma once

// What the program does differently on X11, for as long as an instance
// lives: the canvases' rows and the swatch's fill on native windows of their
// own, the server's word on the keyboard focus, and whether the display
// was lost. Entered only where Qt runs on xcb (platform_session.cpp).

namespace palette {

class X11Session {
public:
    // The name Qt gives the platform this room serves.
    static constexpr const char* platformName = "xcb";

    // The application must exist.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // Whether the X connection broke; safe from Qt's own threads.
    static bool DisplayLost();
};

} // namespace palette
