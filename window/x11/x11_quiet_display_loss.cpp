#include "window/x11/x11_quiet_display_loss.h"

#include "window/x11/x11_connection.h"

#include <QtGlobal>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>

namespace palette {
namespace {

// Messages may come from Qt's own threads.
std::atomic<xcb_connection_t*> watched = nullptr;
QtMessageHandler next = nullptr;

void EndIfDisplayLost(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    xcb_connection_t* connection = watched.load();
    // Nothing can be shown or cleaned up on a broken connection: no exit
    // handlers, which would only meet the same broken connection.
    if (connection && xcb_connection_has_error(connection))
        std::_Exit(0);
    if (next)
        next(type, context, message);
}

} // namespace

QuietDisplayLoss::QuietDisplayLoss()
{
    next = qInstallMessageHandler(EndIfDisplayLost);
}

QuietDisplayLoss::~QuietDisplayLoss()
{
    watched = nullptr;
    qInstallMessageHandler(next);
}

void QuietDisplayLoss::Watch()
{
    watched = X11Connection();
}

} // namespace palette
