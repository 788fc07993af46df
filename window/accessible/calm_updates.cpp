#include "calm_updates.h"
#include "calm_updates_testing.h"
#include "color_announcement.h"
#include "event_order.h"

#include <QAccessible>
#include <QPointer>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace palette {
namespace {

// A screen reader cannot speak faster, and its users do not want it to.
constexpr std::int64_t spacingMs = 100;

std::int64_t SteadyNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The change a held-back event stands for, and what the next one sent must say.
struct Held {
    QVariant value;
    QString removed;
    QString inserted;
};

// One kind of change of one control.
struct Stream {
    QPointer<QObject> object;
    QAccessible::Event type;
    std::int64_t sentAt;
    std::optional<Held> held;
};

struct State {
    QAccessible::UpdateHandler before = nullptr;
    bool started = false;
    CalmUpdatesClock now = SteadyNow;
    std::vector<Stream> streams;
    bool anyHeld = false;
};

State& Calm()
{
    static State state;
    return state;
}

void Handle(QAccessibleEvent* event);

// Through to whatever stood in front of the bridge before: Qt calls a handler
// instead of the bridge, so the handler steps aside for one more call.
void Forward(QAccessibleEvent* event)
{
    QAccessible::installUpdateHandler(Calm().before);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Handle);
}

// Only changes of a whole state that a later one makes stale: a text
// replaced as a whole, not an edit at some place in it.
bool Spaced(const QAccessibleEvent& event)
{
    if (!event.object())
        return false;
    switch (event.type()) {
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
        return true;
    case QAccessible::TextUpdated:
        return static_cast<const QAccessibleTextUpdateEvent&>(event).changePosition() == 0;
    default:
        return false;
    }
}

Stream& StreamFor(QObject* object, QAccessible::Event type)
{
    auto& streams = Calm().streams;
    for (Stream& stream : streams) {
        if (stream.object == object && stream.type == type)
            return stream;
    }
    std::erase_if(streams, [](const Stream& stream) { return !stream.object; });
    return streams.emplace_back(Stream{object, type, Calm().now() - spacingMs, std::nullopt});
}

void Hold(Stream& stream, QAccessibleEvent& event)
{
    Held held = stream.held.value_or(Held{});
    if (event.type() == QAccessible::ValueChanged)
        held.value = static_cast<QAccessibleValueChangeEvent&>(event).value();
    if (event.type() == QAccessible::TextUpdated) {
        const auto& text = static_cast<QAccessibleTextUpdateEvent&>(event);
        // The listener last heard the text this one replaced first.
        if (!stream.held)
            held.removed = text.textRemoved();
        held.inserted = text.textInserted();
    }
    stream.held = std::move(held);
    Calm().anyHeld = true;
}

void SendHeld(Stream& stream)
{
    const Held held = *std::exchange(stream.held, std::nullopt);
    QObject* object = stream.object;
    if (!object)
        return;
    if (stream.type == QAccessible::ValueChanged) {
        QAccessibleValueChangeEvent event(object, held.value);
        Forward(&event);
    } else if (stream.type == QAccessible::TextUpdated) {
        // Only texts replaced as a whole are held: the change is at the start.
        QAccessibleTextUpdateEvent event(object, 0, held.removed, held.inserted);
        Forward(&event);
    } else {
        QAccessibleEvent event(object, stream.type);
        Forward(&event);
    }
}

void Handle(QAccessibleEvent* event)
{
    // Qt calls a handler also while nothing listens: then there is nothing to order or space.
    if (!QAccessible::isActive()) {
        Forward(event);
        return;
    }
    NoteForAnnouncement(*event);
    if (!KeepBack(*event))
        TellCalmly(event);
    AfterTold(*event);
}

} // namespace

void TellCalmly(QAccessibleEvent* event)
{
    if (!Spaced(*event)) {
        Forward(event);
        return;
    }
    Stream& stream = StreamFor(event->object(), event->type());
    const std::int64_t now = Calm().now();
    if (stream.held || now - stream.sentAt < spacingMs) {
        Hold(stream, *event);
        return;
    }
    stream.sentAt = now;
    Forward(event);
}

std::int64_t CalmNow()
{
    return Calm().now();
}

void StartCalmUpdates()
{
    State& calm = Calm();
    if (std::exchange(calm.started, true))
        return;
    calm.before = QAccessible::installUpdateHandler(Handle);
}

void SendDueUpdates()
{
    State& calm = Calm();
    if (!calm.anyHeld)
        return;
    const std::int64_t now = calm.now();
    calm.anyHeld = false;
    for (std::size_t i = 0; i < calm.streams.size(); ++i) {
        Stream& stream = calm.streams[i];
        if (!stream.held)
            continue;
        if (now - stream.sentAt < spacingMs) {
            calm.anyHeld = true;
            continue;
        }
        stream.sentAt = now;
        SendHeld(stream);
    }
}

void StopCalmUpdates()
{
    State& calm = Calm();
    if (!std::exchange(calm.started, false))
        return;
    QAccessible::installUpdateHandler(calm.before);
    calm.before = nullptr;
    calm.streams.clear();
    calm.anyHeld = false;
    DropKeptBack();
}

void SetCalmUpdatesClock(CalmUpdatesClock now)
{
    Calm().now = now ? now : SteadyNow;
}

} // namespace palette
