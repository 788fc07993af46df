#pragma once

// How assistive technology sees a canvas: the role its picture plays and
// what it shows, as a description and, for a slider-like picture, a value
// within a range (canvas_readings.h); a plain picture otherwise.

#include <QAccessibleWidget>

namespace palette {

class CanvasWidget;
struct CanvasReadingRow;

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
    // Null for a plain picture.
    const CanvasReadingRow* Row() const;
};

} // namespace palette
