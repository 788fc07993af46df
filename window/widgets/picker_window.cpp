#include "picker_window.h"

#include "device_pixels.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace palette {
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
//
// The press that completes a double-click is marked so, and Qt's widget
// window only takes from it which child holds the mouse; the child hears of
// it through the double-click that follows. A moved copy cannot carry the
// mark, so the child's copy of it is held back here instead.
bool PickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_holdingBackPress && type == QEvent::MouseButtonPress && watched != windowHandle()) {
        event->accept();
        return true;
    }
    if (watched != windowHandle()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    const QPointF pixel(PixelShownAt(position, devicePixelRatioF()));
    if (m_movingToPixel || pixel == position)
        return false;
    QMouseEvent whole(type, pixel, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
        mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    whole.setTimestamp(mouse->timestamp());
    const QScopedValueRollback moving(m_movingToPixel, true);
    const bool completesDoubleClick
        = type == QEvent::MouseButtonPress && mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    const QScopedValueRollback holdingBack(m_holdingBackPress, completesDoubleClick);
    // Qt hands the child its copy through the application's filters.
    if (completesDoubleClick)
        QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::sendEvent(watched, &whole);
    if (completesDoubleClick)
        QCoreApplication::instance()->removeEventFilter(this);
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
