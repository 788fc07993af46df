#include "canvas_accessible.h"

#include "canvas_widget.h"

namespace palette {

CanvasAccessible::CanvasAccessible(CanvasWidget* canvas)
    : QAccessibleWidget(canvas)
{
}

CanvasWidget* CanvasAccessible::Canvas() const
{
    return static_cast<CanvasWidget*>(widget());
}

QAccessible::Role CanvasAccessible::role() const
{
    return Canvas()->AccessibleRole();
}

QString CanvasAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description || t == QAccessible::Value) {
        const QString description = Canvas()->Read().description;
        if (!description.isEmpty())
            return description;
    }
    return QAccessibleWidget::text(t);
}

void* CanvasAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && Canvas()->Read().value)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant CanvasAccessible::currentValue() const
{
    return Canvas()->Read().value.value_or(0);
}

QVariant CanvasAccessible::maximumValue() const
{
    return Canvas()->Read().maximum;
}

QVariant CanvasAccessible::minimumValue() const
{
    return Canvas()->Read().minimum;
}

QVariant CanvasAccessible::minimumStepSize() const
{
    return 1;
}

} // namespace palette
