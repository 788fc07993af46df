/*
 * Decides when the chosen colour is spoken. Notes on each accessibility event track whether the
 * user is typing in a field, and AnnounceWhenSettled, given the swatch, speaks its colour only
 * once no mouse button is down and typing has paused or the focus has moved. All state lives in
 * one static Announcer, reset whenever a different swatch is passed. Before Qt 6.8 the words go
 * through a registered notification interface; from 6.8 on, through a polite announcement event.
 */
#include "color_announcement.h"

#include "calm_updates.h"
#include "color_words.h"
#include "label_widget.h"
#include "notification_accessible.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace palette {
namespace {

// Longer than the gap between two keystrokes of someone typing a number.
constexpr std::int64_t typingPauseMs = 1000;

// said stays empty until the swatch's first colour is recorded; typingIn is the field last typed
// into, cleared when the focus goes elsewhere.
struct Announcer {
    QPointer<QWidget> swatch;
    std::optional<QRgb> said;
    QPointer<QObject> typingIn;
    std::int64_t typedAt = 0;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QAccessible::Id notification = 0;
#endif
};

Announcer& Announcing()
{
    static Announcer announcer;
    return announcer;
}

bool Typed(const QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
        return true;
    case QAccessible::TextUpdated:
        // A whole text replaced at once is the program's own write.
        return static_cast<const QAccessibleTextUpdateEvent&>(event).changePosition() != 0;
    default:
        return false;
    }
}

bool Settled()
{
    const Announcer& announcer = Announcing();
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    // Typed at 5000 ms and asked at 5600 ms, it is not settled; from 6000 ms on it is.
    return !announcer.typingIn || CalmNow() - announcer.typedAt >= typingPauseMs;
}

void Say(QWidget* window, const QString& message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent said(window, message);
    said.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&said);
#else
    Announcer& announcer = Announcing();
    if (!announcer.notification)
        announcer.notification = QAccessible::registerAccessibleInterface(new NotificationAccessible(window));
    static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(announcer.notification))->Show(message);
#endif
}

QString Sentence(QString words)
{
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

// A new window: nothing said yet, and a notification of its own.
void Start(QWidget* swatch)
{
    Announcer& announcer = Announcing();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (announcer.notification)
        QAccessible::deleteAccessibleInterface(announcer.notification);
#endif
    // Resetting also empties said, so a new swatch's first colour is recorded, not spoken.
    announcer = {};
    announcer.swatch = swatch;
}

} // namespace

void NoteForAnnouncement(const QAccessibleEvent& event)
{
    Announcer& announcer = Announcing();
    if (Typed(event)) {
        announcer.typingIn = event.object();
        announcer.typedAt = CalmNow();
    } else if (event.type() == QAccessible::Focus && event.object() != announcer.typingIn) {
        announcer.typingIn = nullptr;
    }
}

void AnnounceWhenSettled(QWidget* swatch)
{
    const auto* label = qobject_cast<const LabelWidget*>(swatch);
    if (!label || !label->BackColor().isValid())
        return;
    Announcer& announcer = Announcing();
    if (announcer.swatch != swatch)
        Start(swatch);
    const QColor chosen = label->BackColor();
    if (!announcer.said) {
        announcer.said = chosen.rgb();
        return;
    }
    // The same colour, or one still moving, leaves said as it was, so a changed colour is spoken
    // on a later call once it has settled.
    if (*announcer.said == chosen.rgb() || !Settled())
        return;
    announcer.said = chosen.rgb();
    Say(swatch->window(), Sentence(ColorWords(chosen)));
}

} // namespace palette
