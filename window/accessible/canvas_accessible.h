#pragma once

// How assistive technology sees a canvas: the role the window layer gave it
// and what its picture shows, as a description and, for a slider-like
// picture, a value within a range.

#include <QAccessibleWidget>

namespace palette {

class CanvasWidget;

class CanvasAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CanvasAccessible(CanvasWidget* canvas);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // The picture changes with the pointer only.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    CanvasWidget* Canvas() const;
};

} // namespace palette
