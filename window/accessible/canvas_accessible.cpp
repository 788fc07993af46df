/*
 * Serves a canvas to assistive technology from the reading row matched to its heard number: the
 * row's role, its reading as description and value text, and a value interface only while the
 * reading carries a value. Each call looks the row up and reads afresh, so answers follow the
 * picker's state.
 */
#include "canvas_accessible.h"

#include "canvas_readings.h"
#include "canvas_widget.h"
#include "heard_controls.h"

namespace palette {
namespace {

// A canvas without a row reads as empty: no description, no value.
CanvasReading Read(const CanvasReadingRow* row)
{
    return row ? row->read() : CanvasReading{};
}

} // namespace

CanvasAccessible::CanvasAccessible(CanvasWidget* canvas)
    : QAccessibleWidget(canvas)
{
}

const CanvasReadingRow* CanvasAccessible::Row() const
{
    return FindCanvasReading(HeardNumber(widget()));
}

QAccessible::Role CanvasAccessible::role() const
{
    const CanvasReadingRow* row = Row();
    return row ? row->role : QAccessible::Graphic;
}

QString CanvasAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description || t == QAccessible::Value) {
        const QString description = Read(Row()).description;
        if (!description.isEmpty())
            return description;
    }
    return QAccessibleWidget::text(t);
}

void* CanvasAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && Read(Row()).value)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant CanvasAccessible::currentValue() const
{
    // Zero answers a client that asks after the value is gone, since the interface is offered only
    // while one exists.
    return Read(Row()).value.value_or(0);
}

QVariant CanvasAccessible::maximumValue() const
{
    return Read(Row()).maximum;
}

QVariant CanvasAccessible::minimumValue() const
{
    return Read(Row()).minimum;
}

QVariant CanvasAccessible::minimumStepSize() const
{
    return 1;
}

} // namespace palette
