#include "platform.h"

#include <QString>

#include <atomic>

namespace palette {
namespace {

Platform& QtAlone()
{
    static Platform qtAlone;
    return qtAlone;
}

// Read by whatever thread Qt reports from.
std::atomic<Platform*> current = nullptr;

// How Qt's platforms word the end of their connection, in Qt 6.4 to 6.8.
constexpr const char* lostDisplayWords[] = {
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};

} // namespace

RowsOutput Platform::RowsOnOwnWindow(QWidget&)
{
    return {};
}

FillOutput Platform::FillOnOwnWindow(QWidget&)
{
    return {};
}

bool Platform::ServerKeepsFocus()
{
    return false;
}

void Platform::WriteQueuedOutput() {}

bool Platform::OneShowPerPass() const
{
    return false;
}

bool Platform::DisplayLost(const QString& message) const
{
    for (const char* words : lostDisplayWords) {
        if (message.startsWith(QLatin1String(words)))
            return true;
    }
    return false;
}

Platform& CurrentPlatform()
{
    Platform* platform = current.load();
    return platform ? *platform : QtAlone();
}

void SetCurrentPlatform(Platform* platform)
{
    current = platform;
}

} // namespace palette
