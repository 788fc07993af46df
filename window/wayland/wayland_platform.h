#pragma once

// What the program does differently on Wayland: whether the connection to
// the compositor broke, and one surface commit for all that one event draws.

#include "platform.h"

struct wl_display;

namespace palette {

class WaylandPlatform : public Platform {
public:
    // The application must exist and run on Qt's wayland platform.
    WaylandPlatform();

    bool DisplayLost(const QString& message) const override;
    // A commit shows nothing before the compositor's next frame, and each one
    // costs a copy of the window in Qt and a pass in the compositor.
    bool OneShowPerPass() const override;

private:
    wl_display* m_display = nullptr;
};

} // namespace palette
