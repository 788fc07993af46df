#include "window/widgets/picker_window.h"

#include "window/widgets/device_pixels.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace palette {
namespace {

// The same mouse event at another window position, down to its being the
// press that made a double-click (Qt hands the widgets only the double-click then).
// Qt offers no public way to set that bit; the protected member of
// QSinglePointEvent that holds it is the same in Qt 6.4 and 6.8 (checked on both).
class MovedMouseEvent : public QMouseEvent {
public:
    MovedMouseEvent(const QMouseEvent& event, QPointF position)
        : QMouseEvent(event.type(), position, event.scenePosition(), event.globalPosition(), event.button(),
            event.buttons(), event.modifiers(), event.pointingDevice())
    {
        m_doubleClick = event.flags().testFlag(Qt::MouseEventCreatedDoubleClick);
        setTimestamp(event.timestamp());
    }
};

} // namespace

PickerWindow::PickerWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Color Palette"));
    setFixedSize(clientSize);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // Holding the focus itself keeps Qt from handing it to the first control
    // on activation; Tab still starts at the first control.
    setFocusPolicy(Qt::NoFocus);
    setFocus(Qt::OtherFocusReason);
    Centre();
}

QPoint PickerWindow::CentredPosition(const QRect& screen, QSize outer)
{
    // An outer size larger than the screen counts as the screen's: that edge lands at 0.
    const int width = std::min(outer.width(), screen.width());
    const int height = std::min(outer.height(), screen.height());
    return screen.topLeft() + QPoint((screen.width() - width) / 2, (screen.height() - height) / 2);
}

void PickerWindow::Centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(CentredPosition(screen->geometry(), frameGeometry().size()));
}

// Qt hands mouse input to the child under the window position rounded to a
// whole logical pixel. At a scale factor of 2 or 1.5 that is the neighbour
// for up to half the device pixels along a control's right and bottom edges
// (and a control for as many beyond its left and top ones), while the
// screen shows one logical pixel on each device pixel (device_pixels.h). Handing Qt the
// whole logical pixel that the pointer's device pixel shows keeps the two in step; the
// window-level position, with its fraction, travels along unchanged.
bool PickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != windowHandle()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    const QPointF pixel(PixelShownAt(position, devicePixelRatioF()));
    if (m_movingToPixel || pixel == position)
        return false;
    MovedMouseEvent whole(*mouse, pixel);
    const QScopedValueRollback moving(m_movingToPixel, true);
    QCoreApplication::sendEvent(watched, &whole);
    mouse->setAccepted(whole.isAccepted());
    return true;
}

void PickerWindow::showEvent(QShowEvent* event)
{
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    QWidget::showEvent(event);
}

void PickerWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

void PickerWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        emit windowNotice();
    QWidget::changeEvent(event);
}

void PickerWindow::moveEvent(QMoveEvent* event)
{
    if (!m_centredWithFrame && frameGeometry().size() != size()) {
        m_centredWithFrame = true;
        Centre();
    }
    emit windowNotice();
    QWidget::moveEvent(event);
}

} // namespace palette
