#include "quiet_display_loss.h"

#include "platform.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>

namespace palette {
namespace {

// Messages may come from Qt's own threads.
std::atomic<const Platform*> watched = nullptr;
QtMessageHandler next = nullptr;

void EndIfDisplayLost(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const Platform* platform = watched.load();
    // Nothing can be shown or cleaned up on a broken connection: no exit
    // handlers, which would only meet the same broken connection.
    if (platform && platform->DisplayLost(message))
        std::_Exit(0);
    if (next)
        next(type, context, message);
}

} // namespace

QuietDisplayLoss::QuietDisplayLoss(const Platform& platform)
{
    watched = &platform;
    next = qInstallMessageHandler(EndIfDisplayLost);
}

QuietDisplayLoss::~QuietDisplayLoss()
{
    watched = nullptr;
    qInstallMessageHandler(next);
}

} // namespace palette
