/*
 * At the end of a pass, compares the description and value of three controls with what was last
 * told and sends a change event only for what differs. It then releases held-back text events and
 * hands the new swatch to the colour announcement. The last-told readings stay in a static array
 * for the program's lifetime, kept in telling order. Nothing is done while no assistive technology
 * is active.
 */
#include "told_readings.h"

#include "color_announcement.h"
#include "control_numbers.h"
#include "event_order.h"
#include "heard_controls.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <span>

namespace palette {
namespace {

struct Told {
    std::int32_t number;
    QPointer<QWidget> control;
    QString description;
    std::optional<int> value;
};

// In the order a listener makes sense of a pick: the colour, then where it lies.
std::span<Told> TellingOrder()
{
    static Told told[] = {{NewSwatch, {}, {}, {}}, {ColorField, {}, {}, {}}, {LightnessBar, {}, {}, {}}};
    return told;
}

void TellChanges(Told& last)
{
    // A control made anew (the next window) is news.
    QWidget* control = HeardControl(last.number);
    // The readings are reset for a new widget, so its description is told even when it equals the
    // old widget's, unless that description is empty.
    if (control != last.control)
        last = {last.number, control, {}, {}};
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // Without an interface there is nothing to read, and the stored readings stay as they are.
    if (!accessible)
        return;
    const QString description = accessible->text(QAccessible::Description);
    if (description != last.description) {
        last.description = description;
        QAccessibleEvent changed(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    const QAccessibleValueInterface* value = accessible->valueInterface();
    if (!value)
        return;
    const int now = value->currentValue().toInt();
    // The value starts as an empty optional, so the first reading is always told: nullopt != 0
    // holds even for a value of 0.
    if (now != last.value) {
        last.value = now;
        QAccessibleValueChangeEvent changed(control, now);
        QAccessible::updateAccessibility(&changed);
    }
}

} // namespace

void TellPassEnd()
{
    if (!QAccessible::isActive())
        return;
    for (Told& last : TellingOrder())
        TellChanges(last);
    // Readings go out first, then the events held back during the pass, then the announcement, so
    // the colour is described before the written texts.
    TellKeptBack();
    AnnounceWhenSettled(HeardControl(NewSwatch));
}

} // namespace palette
