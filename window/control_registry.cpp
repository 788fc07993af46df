/*
 * Builds the widget for each control row and keeps a map from control number to widget.
 * CreateControl picks a maker by the row's kind and deletes any widget already under that number.
 * It then places, names and shows the new widget, and leaves the pointer free for kinds that don't
 * hold the mouse. Each maker connects the widget's Qt signals to push a control notice, tagged
 * with the row's number, into the picker's event queue. ForgetControls only empties the map and
 * deletes no widget.
 */
#include "control_registry.h"

#include "canvas_widget.h"
#include "edit_field_widget.h"
#include "event_queue.h"
#include "frame_widget.h"
#include "heard_controls.h"
#include "label_widget.h"
#include "pointer_relay.h"

#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <map>

namespace palette {
namespace {

std::map<std::int32_t, QPointer<QWidget>>& Controls()
{
    // QPointer values go null when their widget is deleted by any other means, so a lookup never
    // returns a dangling pointer.
    static std::map<std::int32_t, QPointer<QWidget>> controls;
    return controls;
}

QRect Rect(const ControlRow& control)
{
    return {control.x, control.y, control.width, control.height};
}

std::int32_t ButtonMask(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? LeftButtonBit : 0) | (buttons & Qt::RightButton ? RightButtonBit : 0)
        | (buttons & Qt::MiddleButton ? MiddleButtonBit : 0);
}

ControlEventKind KindOf(CanvasWidget::Input input)
{
    // Other, and any value not listed, falls through to OtherKind.
    switch (input) {
    case CanvasWidget::Input::LeftPress:
        return ControlEventKind::LeftButtonDown;
    case CanvasWidget::Input::Move:
        return ControlEventKind::MouseMove;
    case CanvasWidget::Input::Other:
        break;
    }
    return ControlEventKind::OtherKind;
}

QWidget* MakeCanvas(const ControlRow& control, QWidget* parent)
{
    auto* canvas = new CanvasWidget(control.number, Rect(control), parent);
    // The number is copied into the lambda so the connection does not depend on the row outliving
    // this call.
    const std::int32_t number = control.number;
    // The canvas is the connection's context, so the connection ends when the canvas is destroyed.
    QObject::connect(canvas, &CanvasWidget::mouseInput, canvas,
        [number](CanvasWidget::Input input, QPoint pixel, Qt::MouseButtons buttons) {
            PickerEvents().Push(
                EventCode::ControlNotice, {number, KindOf(input), pixel.x(), pixel.y(), ButtonMask(buttons)});
        });
    return canvas;
}

QWidget* MakeLabel(const ControlRow& control, QWidget* parent)
{
    return new LabelWidget(QString::fromUtf8(control.text), parent);
}

QWidget* MakeEditField(const ControlRow& control, QWidget* parent)
{
    auto* field = new EditFieldWidget(QString::fromUtf8(control.text), parent);
    const std::int32_t number = control.number;
    // textEdited covers typing, deleting, cut, paste and undo, and never setText().
    QObject::connect(field, &QLineEdit::textEdited, field,
        [number] { PickerEvents().PushControl(number, ControlEventKind::TextChange); });
    // Gaining focus is reported as OtherKind; losing it is reported as FocusLost.
    QObject::connect(field, &EditFieldWidget::focusEntered, field,
        [number] { PickerEvents().PushControl(number, ControlEventKind::OtherKind); });
    QObject::connect(field, &EditFieldWidget::focusLeft, field,
        [number] { PickerEvents().PushControl(number, ControlEventKind::FocusLost); });
    return field;
}

QWidget* MakeFrame(const ControlRow& control, QWidget* parent)
{
    auto* frame = new FrameWidget(QString::fromUtf8(control.text), parent);
    frame->setFocusPolicy(Qt::NoFocus);
    // Beneath every sibling, also those made before it: the style tints a
    // frame's inside, which would otherwise dim the new-colour swatch.
    frame->lower();
    return frame;
}

QWidget* MakeTrackBar(const ControlRow& control, QWidget* parent)
{
    auto* track = new QSlider(Qt::Vertical, parent);
    // The value is set before the connection exists, so this starting value pushes no notice.
    track->setRange(0, 100);
    track->setValue(0);
    track->setTickPosition(QSlider::NoTicks);
    track->setFocusPolicy(Qt::StrongFocus);
    const std::int32_t number = control.number;
    // valueChanged also fires on the program's own setValue calls, not only on user drags, so
    // every change pushes a notice.
    QObject::connect(track, &QSlider::valueChanged, track,
        [number] { PickerEvents().PushControl(number, ControlEventKind::OtherKind); });
    return track;
}

QWidget* MakePushButton(const ControlRow& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    // No default button: Enter and Escape press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    const std::int32_t number = control.number;
    // The lambda ignores the checked flag that clicked carries.
    QObject::connect(button, &QPushButton::clicked, button,
        [number] { PickerEvents().PushControl(number, ControlEventKind::OtherKind); });
    return button;
}

QWidget* MakeContainer(const ControlRow&, QWidget* parent)
{
    auto* container = new QWidget(parent);
    container->setFocusPolicy(Qt::NoFocus);
    return container;
}

using MakeFunction = QWidget* (*)(const ControlRow&, QWidget*);

// One row per control kind: the maker, and whether the widget keeps the mouse after a press.
struct KindRow {
    MakeFunction make;
    // Keeps the moves after a press on it, as its native control does (or
    // as a canvas must); a press on any other kind leaves the pointer free
    // for the canvases (see pointer_relay.cpp).
    bool holdsMouse;
};

// Indexed by ControlKind; an end-of-container row makes nothing.
constexpr KindRow kinds[] = {
    {MakeCanvas, true},
    {MakeLabel, false},
    {MakeEditField, true},
    {MakeFrame, false},
    {MakeTrackBar, true},
    {MakePushButton, true},
    {MakeContainer, false},
    {nullptr, false},
};
// The table must have exactly one row per kind up to EndContainer, so adding a kind without a row
// fails to compile.
static_assert(std::size(kinds) == std::size_t(ControlKind::EndContainer) + 1);

// Deletes the widget under a number, if any, and erases its entry. If the widget already died, the
// QPointer is null and deleting null does nothing, so the entry is still erased.
void DestroyControl(std::int32_t number)
{
    const auto it = Controls().find(number);
    if (it == Controls().end())
        return;
    delete it->second.data();
    Controls().erase(it);
    PickerEvents().DropControl(number);
}

} // namespace

QWidget* CreateControl(const ControlRow& row, QWidget* parent)
{
    // row.kind indexes the table directly, so it must be a ControlKind no greater than
    // EndContainer.
    const KindRow& kind = kinds[std::size_t(row.kind)];
    // An end-of-container row returns before anything is destroyed, so a widget under its number
    // stays.
    if (!kind.make)
        return nullptr;
    // Reusing a number replaces that number's widget rather than leaving two widgets under it.
    DestroyControl(row.number);
    QWidget* control = kind.make(row, parent);
    // Only the canvas maker takes the geometry, so every kind is placed here.
    control->setGeometry(Rect(row));
    if (!kind.holdsMouse)
        LeavePointerFree(control);
    // The widget is named before it is shown, so a screen reader gets the name the first time the
    // widget appears.
    HearControl(row, control);
    control->show();
    Controls()[row.number] = control;
    return control;
}

QWidget* FindControl(std::int32_t number)
{
    const auto it = Controls().find(number);
    // Null for a number never created, or for a widget since deleted.
    return it == Controls().end() ? nullptr : it->second.data();
}

void ForgetControls()
{
    // The widgets stay with their parents, and nothing is dropped from the event queue.
    Controls().clear();
}

} // namespace palette
