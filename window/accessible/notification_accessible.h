#pragma once

// Before Qt 6.8 Qt has no announcement a screen reader hears: what it
// does hear is a notification that shows (Orca speaks its role and name).
// This one stands outside the window's tree, a child of the window that the
// window does not list, and shows each time it has something to say.

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

#include <QAccessibleInterface>
#include <QPointer>

class QWidget;

namespace palette {

class NotificationAccessible : public QAccessibleInterface {
public:
    explicit NotificationAccessible(QWidget* window);

    // Takes the words and tells that the notification shows.
    void Show(const QString& message);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> m_window;
    QString m_message;
};

} // namespace palette

#endif
