#include "pointer_relay.h"

#include "canvas_widget.h"
#include "device_pixels.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace palette {
namespace {

// Qt gives every press an implicit grab: until the buttons are released all
// moves go to the widget that was pressed, whatever it is. Only canvases and
// the controls that hold the mouse as native controls do (an edit field
// selecting text, a pressed push button, a dragged track bar) keep it; for
// the others the relay takes each held-button move off the pressed widget
// and gives it to the canvas under the pointer, with the enter and leave a
// free pointer would bring, so that the canvas reports it as its own.
class PointerRelay : public QObject {
    Q_OBJECT

public:
    explicit PointerRelay(QWidget* control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseMove) {
            if (!m_pressed || mouse->buttons() == Qt::NoButton)
                return false;
            Relay(control->window(), *mouse);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            if (mouse->buttons() == Qt::NoButton) {
                m_pressed = false;
                m_over = nullptr;
            }
            return false;
        }
        // A press that a child ignored passes by on its way up; Qt's grab
        // stays with the child, so only a press on the control itself counts.
        m_pressed = WidgetAt(control->window(), mouse->scenePosition()) == control;
        return false;
    }

private:
    // The widget Qt sends input at this window position to: the window's own background where no child is.
    static QWidget* WidgetAt(QWidget* window, QPointF scene)
    {
        QWidget* child = window->childAt(PixelShownAt(scene, window->devicePixelRatioF()));
        return child ? child : window;
    }

    void Relay(QWidget* window, const QMouseEvent& move)
    {
        // The window-level position keeps the fraction a scale factor gives it.
        const QPointF scene = move.scenePosition();
        auto* canvas = qobject_cast<CanvasWidget*>(WidgetAt(window, scene));
        const QPointF local = canvas ? scene - QPointF(canvas->mapTo(window, QPoint())) : QPointF();
        if (canvas != m_over) {
            if (m_over) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(m_over, &leave);
            }
            m_over = canvas;
            if (canvas) {
                QEnterEvent enter(local, scene, move.globalPosition());
                QCoreApplication::sendEvent(canvas, &enter);
            }
        }
        if (!canvas)
            return;
        QMouseEvent relayed(QEvent::MouseMove, local, scene, move.globalPosition(), Qt::NoButton, move.buttons(),
            move.modifiers());
        QCoreApplication::sendEvent(canvas, &relayed);
    }

    bool m_pressed = false;
    QPointer<CanvasWidget> m_over;
};

} // namespace

void LeavePointerFree(QWidget* control)
{
    new PointerRelay(control);
}

} // namespace palette

#include "pointer_relay.moc"
