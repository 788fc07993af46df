/*
 * Starts the platform rooms before the application exists and enters the matching room once it
 * does. For the session's lifetime, that room or Qt alone becomes the current platform and watches
 * for a lost display.
 */
#include "platform_session.h"

#include "platform_room.h"

#include <QGuiApplication>

namespace palette {

void PlatformSession::BeforeApplication()
{
    for (const PlatformRoom* room : PlatformRooms()) {
        if (room->beforeApplication)
            room->beforeApplication();
    }
}

PlatformSession::PlatformSession()
{
    const QString platform = QGuiApplication::platformName();
    for (const PlatformRoom* room : PlatformRooms()) {
        // The first room in list order whose name is a prefix of Qt's platform name wins. If none
        // matches, m_room stays null and Qt alone answers.
        if (room->platformName && room->enter && platform.startsWith(QLatin1String(room->platformName))) {
            m_room = room->enter();
            break;
        }
    }
    SetCurrentPlatform(m_room.get());
    m_displayLoss.emplace(CurrentPlatform());
}

PlatformSession::~PlatformSession()
{
    // The display-loss watcher holds the current platform, so it goes before that platform is
    // unset.
    m_displayLoss.reset();
    SetCurrentPlatform(nullptr);
}

} // namespace palette
