#pragma once

// The platform Qt runs on, for as long as an instance lives. The one place
// that picks a platform's room, by the name Qt gives the platform; where no
// room is built in for it (offscreen, for one) the program goes through Qt
// alone.

#include "quiet_display_loss.h"

#include <memory>
#include <optional>

namespace palette {

class Platform;

class PlatformSession {
public:
    // What every room built in must set before the application exists.
    static void BeforeApplication();

    // The application must exist.
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

private:
    std::unique_ptr<Platform> m_room;
    // Last, so that it lets go first.
    std::optional<QuietDisplayLoss> m_displayLoss;
};

} // namespace palette
