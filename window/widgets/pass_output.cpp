#include "window/widgets/pass_output.h"

#include "window/widgets/platform_hooks.h"

#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace palette {
namespace {

std::vector<std::function<void()>>& Waiting()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

} // namespace

void ShowAtPassEnd(std::function<void()> show)
{
    Waiting().push_back(std::move(show));
}

void EndPass()
{
    auto& waiting = Waiting();
    if (waiting.empty())
        return;
    // Swapped out first: a show may ask for the next pass's end.
    std::vector<std::function<void()>> due;
    due.swap(waiting);
    for (const auto& show : due)
        show();
    due.clear();
    if (waiting.empty())
        waiting.swap(due); // keeps the capacity: no allocation per pass
    // Qt posts the repaint of changed widgets: run now, it writes what the shows queued along with its own pixels.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (const auto write = CurrentPlatformHooks().writeQueuedOutput)
        write();
}

} // namespace palette
