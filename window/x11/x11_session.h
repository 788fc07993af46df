#pragma once

// What the program does differently on X11, for as long as an instance
// lives: the canvases' rows and the swatch's fill on native windows of their
// own, the server's word on the keyboard focus, and the quiet end when the
// display is lost. Entered only where Qt runs on xcb (platform_session.cpp).

#include "window/x11/x11_quiet_display_loss.h"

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

private:
    QuietDisplayLoss m_displayLoss;
};

} // namespace palette
