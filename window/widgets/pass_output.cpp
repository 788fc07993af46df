#include "pass_output.h"

#include "platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace palette {
namespace {

struct Show {
    QPointer<QObject> owner;
    std::function<void()> show;
};

std::vector<Show>& Waiting()
{
    static std::vector<Show> waiting;
    return waiting;
}

bool& RepaintWaits()
{
    static bool waits = false;
    return waits;
}

} // namespace

void ShowAtPassEnd(QObject* owner, std::function<void()> show)
{
    Waiting().push_back({owner, std::move(show)});
}

void RepaintAtPassEnd()
{
    RepaintWaits() = true;
}

void EndPass()
{
    auto& waiting = Waiting();
    if (!std::exchange(RepaintWaits(), false) && waiting.empty())
        return;
    // By index: a show that asks for another is run in this pass too.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].owner)
            waiting[i].show();
    }
    waiting.clear(); // keeps the capacity: no allocation per pass
    // Qt posts the repaint of changed widgets: run now, it writes what the shows queued along with its own pixels.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    CurrentPlatform().WriteQueuedOutput();
}

} // namespace palette
