#pragma once

// What the program does differently on Wayland: whether the connection to
// the compositor broke.

#include "platform.h"

struct wl_display;

namespace palette {

class WaylandPlatform : public Platform {
public:
    // The application must exist and run on Qt's wayland platform.
    WaylandPlatform();

    bool DisplayLost(const QString& message) const override;

private:
    wl_display* m_display = nullptr;
};

} // namespace palette
