#include "window/accessible/event_order.h"

#include "window/accessible/calm_updates.h"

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

struct Order {
    // The object of the last focus told.
    QPointer<QObject> focus;
    std::vector<Kept> kept;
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

bool WrittenThisPass(const QObject* object)
{
    for (const Kept& kept : Ordered().kept) {
        if (kept.object == object && kept.type == QAccessible::TextUpdated)
            return true;
    }
    return false;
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
    case QAccessible::TextUpdated: {
        QAccessibleTextUpdateEvent event(object, kept.position, kept.removed, kept.inserted);
        TellCalmly(&event);
        break;
    }
    case QAccessible::TextCaretMoved: {
        QAccessibleTextCursorEvent event(object, kept.position);
        TellCalmly(&event);
        break;
    }
    default:
        break;
    }
}

} // namespace

bool KeepBack(const QAccessibleEvent& event)
{
    Order& order = Ordered();
    QObject* object = event.object();
    if (!object)
        return false;
    switch (event.type()) {
    case QAccessible::TextSelectionChanged: {
        if (!FocusMoving())
            return false;
        // The field left: its selection goes with the focus.
        if (object != QApplication::focusWidget())
            return object == order.focus;
        const auto& selection = static_cast<const QAccessibleTextSelectionEvent&>(event);
        order.kept.push_back({object, event.type(), selection.selectionStart(), selection.selectionEnd(), {}, {}});
        return true;
    }
    case QAccessible::TextUpdated: {
        if (!WholeText(event))
            return false;
        const auto& text = static_cast<const QAccessibleTextUpdateEvent&>(event);
        order.kept.push_back({object, event.type(), 0, 0, text.textRemoved(), text.textInserted()});
        return true;
    }
    case QAccessible::TextCaretMoved: {
        if (!WrittenThisPass(object))
            return false;
        const auto& caret = static_cast<const QAccessibleTextCursorEvent&>(event);
        order.kept.push_back({object, event.type(), caret.cursorPosition(), 0, {}, {}});
        return true;
    }
    default:
        return false;
    }
}

void AfterTold(const QAccessibleEvent& event)
{
    if (event.type() != QAccessible::Focus)
        return;
    Order& order = Ordered();
    order.focus = event.object();
    // By index: telling may keep back no more, but leaves the vector be.
    for (std::size_t i = 0; i < order.kept.size();) {
        if (order.kept[i].type == QAccessible::TextSelectionChanged && order.kept[i].object == order.focus) {
            const Kept kept = order.kept[i];
            order.kept.erase(order.kept.begin() + std::ptrdiff_t(i));
            Tell(kept);
        } else {
            ++i;
        }
    }
}

void TellKeptBack()
{
    Order& order = Ordered();
    if (order.kept.empty())
        return;
    // Swapped with a list kept for the purpose: a drag step allocates nothing.
    static std::vector<Kept> telling;
    std::swap(telling, order.kept);
    for (const Kept& kept : telling)
        Tell(kept);
    telling.clear();
}

void DropKeptBack()
{
    Ordered() = {};
}

} // namespace palette
