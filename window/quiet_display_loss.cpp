#include "quiet_display_loss.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>

namespace palette {
namespace {

// Messages may come from Qt's own threads.
std::atomic<bool (*)()> lostCheck = nullptr;
QtMessageHandler next = nullptr;

void EndIfDisplayLost(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const auto lost = lostCheck.load();
    // Nothing can be shown or cleaned up on a broken connection: no exit
    // handlers, which would only meet the same broken connection.
    if (lost && lost())
        std::_Exit(0);
    if (next)
        next(type, context, message);
}

} // namespace

QuietDisplayLoss::QuietDisplayLoss(bool (*lost)())
{
    lostCheck = lost;
    next = qInstallMessageHandler(EndIfDisplayLost);
}

QuietDisplayLoss::~QuietDisplayLoss()
{
    lostCheck = nullptr;
    qInstallMessageHandler(next);
}

} // namespace palette
