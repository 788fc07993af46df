/*
 * Builds by hand an accessible object, compiled only before Qt 6.8, whose name is one message and
 * which raises an ObjectShow event each time Show is called. It has no QObject, no children, no
 * rect and no state. Its parent is the window's interface, but it appears in no child list. It is
 * valid only while the window lives, since the QPointer goes null when the window is gone.
 */
#include "notification_accessible.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

#include <QAccessible>
#include <QWidget>

namespace palette {

NotificationAccessible::NotificationAccessible(QWidget* window)
    : m_window(window)
{
}

void NotificationAccessible::Show(const QString& message)
{
    // The message is stored before the event goes out, so a listener that reads the name when it
    // gets the show event reads the new words.
    m_message = message;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

bool NotificationAccessible::isValid() const
{
    return m_window;
}

QObject* NotificationAccessible::object() const
{
    return nullptr;
}

QWindow* NotificationAccessible::window() const
{
    // Once the window is gone there is no handle, and the object also reports itself invalid.
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface* NotificationAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* NotificationAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_window);
}

QAccessibleInterface* NotificationAccessible::child(int) const
{
    return nullptr;
}

int NotificationAccessible::childCount() const
{
    return 0;
}

int NotificationAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString NotificationAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_message : QString();
}

void NotificationAccessible::setText(QAccessible::Text, const QString&) {}

QRect NotificationAccessible::rect() const
{
    return {};
}

QAccessible::Role NotificationAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State NotificationAccessible::state() const
{
    return {};
}

} // namespace palette

#endif
