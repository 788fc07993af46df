#include "event_order.h"

#include "calm_updates.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace palette {
namespace {

// What a kept event said, to tell it anew.
struct Kept {
    QPointer<QObject> object;
    QAccessible::Event type;
    int position = 0;
    int end = 0;
    QString removed;
    QString inserted;
};

using KeptList = std::vector<Kept>;

struct Order {
    // The object of the last focus told.
    QPointer<QObject> focus;
    // Selections of the field a focus move enters.
    KeptList untilFocus;
    // Caret and selection moves, until the next event says whether a write made them.
    KeptList untilNext;
    // Whole texts written.
    KeptList untilPassEnd;
};

Order& Ordered()
{
    static Order order;
    return order;
}

// Qt has given the focus to another widget and not yet told it.
bool FocusMoving()
{
    const QWidget* now = QApplication::focusWidget();
    return now && now != Ordered().focus;
}

bool WholeText(const QAccessibleEvent& event)
{
    return event.type() == QAccessible::TextUpdated
        && static_cast<const QAccessibleTextUpdateEvent&>(event).changePosition() == 0;
}

Kept KeptOf(const QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextSelectionChanged: {
        const auto& selection = static_cast<const QAccessibleTextSelectionEvent&>(event);
        return {event.object(), event.type(), selection.selectionStart(), selection.selectionEnd(), {}, {}};
    }
    case QAccessible::TextCaretMoved:
        return {event.object(), event.type(), static_cast<const QAccessibleTextCursorEvent&>(event).cursorPosition(),
            0, {}, {}};
    default: {
        const auto& text = static_cast<const QAccessibleTextUpdateEvent&>(event);
        return {event.object(), event.type(), 0, 0, text.textRemoved(), text.textInserted()};
    }
    }
}

void Tell(const Kept& kept)
{
    QObject* object = kept.object;
    if (!object)
        return;
    switch (kept.type) {
    case QAccessible::TextSelectionChanged: {
        QAccessibleTextSelectionEvent event(object, kept.position, kept.end);
        TellCalmly(&event);
        break;
    }
    case QAccessible::TextCaretMoved: {
        QAccessibleTextCursorEvent event(object, kept.position);
        TellCalmly(&event);
        break;
    }
    case QAccessible::TextUpdated: {
        QAccessibleTextUpdateEvent event(object, kept.position, kept.removed, kept.inserted);
        TellCalmly(&event);
        break;
    }
    default:
        break;
    }
}

// Tells the list in order and empties it, by way of a list kept for the
// purpose: a drag step allocates nothing, and what telling keeps back anew
// goes to the emptied list.
void TellAll(KeptList& list)
{
    if (list.empty())
        return;
    static KeptList telling;
    std::swap(telling, list);
    for (const Kept& kept : telling)
        Tell(kept);
    telling.clear();
}

// A selection change that comes with a focus move: the one of the field
// entered waits for the focus, the one of the field left goes untold.
bool KeptForFocus(const QAccessibleEvent& event)
{
    Order& order = Ordered();
    if (event.type() != QAccessible::TextSelectionChanged || !FocusMoving())
        return false;
    if (event.object() == QApplication::focusWidget())
        order.untilFocus.push_back(KeptOf(event));
    return event.object() == QApplication::focusWidget() || event.object() == order.focus;
}

} // namespace

bool KeepBack(const QAccessibleEvent& event)
{
    Order& order = Ordered();
    QObject* object = event.object();
    if (WholeText(event) && object) {
        std::erase_if(order.untilNext,
            [&](const Kept& kept) { return kept.object == object && kept.type == QAccessible::TextCaretMoved; });
        TellAll(order.untilNext);
        order.untilPassEnd.push_back(KeptOf(event));
        return true;
    }
    const bool moved = event.type() == QAccessible::TextSelectionChanged || event.type() == QAccessible::TextCaretMoved;
    if (!moved || !object || FocusMoving())
        TellAll(order.untilNext);
    if (!object)
        return false;
    if (KeptForFocus(event))
        return true;
    // A write drops the selection and moves the caret before it tells its text.
    if (moved)
        order.untilNext.push_back(KeptOf(event));
    return moved;
}

void AfterTold(const QAccessibleEvent& event)
{
    if (event.type() != QAccessible::Focus)
        return;
    Order& order = Ordered();
    order.focus = event.object();
    std::erase_if(order.untilFocus, [&](const Kept& kept) { return kept.object != order.focus; });
    TellAll(order.untilFocus);
}

void TellKeptBack()
{
    Order& order = Ordered();
    TellAll(order.untilNext);
    TellAll(order.untilFocus);
    TellAll(order.untilPassEnd);
}

void DropKeptBack()
{
    Ordered() = {};
}

} // namespace palette
