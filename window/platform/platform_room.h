#pragma once

// A platform with a room of its own: Qt's name for it, what must be set
// before the application starts, and the room's answers once it has. Each
// room built in (PALETTE_X11, PALETTE_WAYLAND, PALETTE_GTK) adds its entry to
// PlatformRooms(); the build writes that list. A room for what any platform
// may bring in (GTK's) has no platform name and nothing to enter.

#include "platform.h"

#include <memory>
#include <span>

namespace palette {

struct PlatformRoom {
    // Qt's name of the platform served; names that start alike count too ("wayland-egl").
    const char* platformName = nullptr;
    // Run before the application exists, whichever platform Qt then picks.
    void (*beforeApplication)() = nullptr;
    // The room's answers, once the application exists on its platform.
    std::unique_ptr<Platform> (*enter)() = nullptr;
};

// The rooms this build has.
std::span<const PlatformRoom* const> PlatformRooms();

} // namespace palette
