#include "window/widgets/canvas_widget.h"

#include "raster/canvas_registry.h"
#include "raster/surface_changes.h"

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

// A finished pass is on the screen before this returns; only the changed part travels.
void CanvasWidget::ShowChanges()
{
    const PixelRect changed = TakeChanges(m_surface, m_shown, m_surface.TakeMarkedRows());
    if (!changed.IsEmpty())
        repaint(int(changed.left), int(changed.top), int(changed.Width()), int(changed.Height()));
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    // Wraps the buffer without copying; scaling for a high-DPI screen stays nearest-neighbour.
    const QImage image(reinterpret_cast<const uchar*>(m_surface.Bits()), m_surface.Width(), m_surface.Height(),
        qsizetype(m_surface.Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.drawImage(exposed, image, exposed);
}

void CanvasWidget::enterEvent(QEnterEvent* event)
{
    m_enteredAnew = !m_holding;
    Report(Input::Other, event->position(), QGuiApplication::mouseButtons());
}

void CanvasWidget::leaveEvent(QEvent*)
{
    Report(Input::Other, m_lastPosition, QGuiApplication::mouseButtons());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && event->buttons() == Qt::LeftButton)
        m_holding = true;
    Report(left ? Input::LeftPress : Input::Other, event->position(), event->buttons());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is a press like the first, plus the double-click report.
    mousePressEvent(event);
    Report(Input::Other, event->position(), event->buttons());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Qt keeps sending moves after any press; only a left-only press holds the mouse.
    const QPointF position = event->position();
    if (!m_holding && !rect().contains(QPoint(int(std::floor(position.x())), int(std::floor(position.y())))))
        return;
    const Input input = m_enteredAnew ? Input::Other : Input::Move;
    m_enteredAnew = false;
    Report(input, position, event->buttons());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        m_holding = false;
    Report(Input::Other, event->position(), event->buttons());
}

void CanvasWidget::wheelEvent(QWheelEvent* event)
{
    Report(Input::Other, event->position(), event->buttons());
}

void CanvasWidget::Report(Input input, QPointF position, Qt::MouseButtons buttons)
{
    m_lastPosition = position;
    emit mouseInput(input, position, buttons);
}

} // namespace palette
