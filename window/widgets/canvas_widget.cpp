#include "canvas_widget.h"

#include "canvas_registry.h"
#include "device_pixels.h"
#include "pass_output.h"
#include "platform.h"
#include "scaled_picture.h"
#include "surface_changes.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace palette {
namespace {

constexpr PackedRgb white = 0xFFFFFF;

} // namespace

CanvasWidget::CanvasWidget(std::int32_t number, const QRect& geometry, QWidget* parent)
    : QWidget(parent)
    , m_number(number)
    , m_surface(geometry.width(), geometry.height(), white)
    , m_shown(m_surface)
{
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    AttachCanvas(number, &m_surface, [this] { ShowChanges(); });
}

CanvasWidget::~CanvasWidget()
{
    DetachCanvas(m_number);
}

// A finished pass is on the screen before this returns, or where the platform
// shows once per pass, with the rest of the window when the pass ends; only
// the changed part travels.
void CanvasWidget::ShowChanges()
{
    const PixelRect changed = TakeChanges(m_surface, m_shown, m_surface.TakeMarkedRows());
    if (changed.IsEmpty())
        return;
    Platform& platform = CurrentPlatform();
    const QRect rect(int(changed.left), int(changed.top), int(changed.Width()), int(changed.Height()));
    // The first pass to show takes the canvas a window of its own, where the platform lends one.
    if (m_ownWindow.Take(*this, [&platform](QWidget& widget) { return platform.RowsOnOwnWindow(widget); })) {
        (*m_ownWindow)(m_surface, changed);
    } else if (platform.OneShowPerPass()) {
        update(rect);
        RepaintAtPassEnd();
    } else {
        repaint(rect);
    }
}

QPaintEngine* CanvasWidget::paintEngine() const
{
    return m_ownWindow ? nullptr : QWidget::paintEngine();
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    if (m_ownWindow) {
        const QRect exposed = event->rect();
        (*m_ownWindow)(m_surface, {exposed.left(), exposed.top(), exposed.left() + exposed.width(),
            exposed.top() + exposed.height()});
        return;
    }
    // Wraps the buffer without copying.
    const QImage image(reinterpret_cast<const uchar*>(m_surface.Bits()), m_surface.Width(), m_surface.Height(),
        qsizetype(m_surface.Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    const QRect exposed = event->rect();
    if (painter.device()->devicePixelRatioF() == 1.0)
        painter.drawImage(exposed, image, exposed);
    else
        DrawScaledPicture(painter, image, exposed, mapTo(window(), QPoint()));
}

void CanvasWidget::enterEvent(QEnterEvent* event)
{
    m_enteredAnew = !m_holding;
    Report(Input::Other, Pixel(*event), QGuiApplication::mouseButtons());
}

void CanvasWidget::leaveEvent(QEvent*)
{
    Report(Input::Other, m_lastPixel, QGuiApplication::mouseButtons());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && event->buttons() == Qt::LeftButton)
        m_holding = true;
    Report(left ? Input::LeftPress : Input::Other, Pixel(*event), event->buttons());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is a press like the first, plus the double-click report.
    mousePressEvent(event);
    Report(Input::Other, Pixel(*event), event->buttons());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Qt keeps sending moves after any press; only a left-only press holds the mouse.
    const QPoint pixel = Pixel(*event);
    if (!m_holding && !rect().contains(pixel))
        return;
    const Input input = m_enteredAnew ? Input::Other : Input::Move;
    m_enteredAnew = false;
    Report(input, pixel, event->buttons());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        m_holding = false;
    Report(Input::Other, Pixel(*event), event->buttons());
}

void CanvasWidget::wheelEvent(QWheelEvent* event)
{
    Report(Input::Other, Pixel(*event), event->buttons());
}

// Qt hands a child widget the window's pointer position rounded to a whole
// logical pixel. At a scale factor of 2 or 1.5 one logical pixel spans
// several device pixels, each showing its own picture pixel, and where the
// platform reports positions in fractions they have one at any scale: the
// window-level position, which keeps it, tells them apart, taken to the
// logical pixel that its device pixel shows. An event sent to the canvas
// itself carries its own position as the window's, so the window's counts
// only when it lies within a pixel of the one delivered; the pixel shown can
// be a whole pixel from the rounded one.
// The one place where a pointer position becomes a canvas pixel.
QPoint CanvasWidget::Pixel(const QSinglePointEvent& event) const
{
    const QPoint origin = mapTo(window(), QPoint());
    const QPointF exact = event.scenePosition() - QPointF(origin);
    const QPointF delivered = event.position();
    const bool near = std::abs(exact.x() - delivered.x()) < 1 && std::abs(exact.y() - delivered.y()) < 1;
    return near ? PixelShownAt(event.scenePosition(), devicePixelRatioF()) - origin : PixelAt(delivered);
}

void CanvasWidget::Report(Input input, QPoint pixel, Qt::MouseButtons buttons)
{
    m_lastPixel = pixel;
    emit mouseInput(input, pixel, buttons);
}

} // namespace palette
