/*
 * Caches the group box as the style draws it, in a pixmap reused by its own paints and by the edit
 * fields' backdrops; change and resize events drop it so the next Rendered draws it anew.
 */
#include "frame_widget.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace palette {

FrameWidget::FrameWidget(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

const QPixmap& FrameWidget::Rendered()
{
    const qreal ratio = devicePixelRatioF();
    // A new title or pixel ratio also redraws it, even without a change or resize event.
    if (!m_rendered.isNull() && m_renderedTitle == title() && m_rendered.devicePixelRatio() == ratio)
        return m_rendered;
    QPixmap rendered(size() * ratio);
    rendered.setDevicePixelRatio(ratio);
    rendered.fill(Qt::transparent);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(&rendered, this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    m_rendered = rendered;
    m_renderedTitle = title();
    return m_rendered;
}

void FrameWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The source rectangle is in device pixels: at ratio 2, an exposed 10×10 rectangle at (5,5)
    // reads 20×20 from (10,10).
    painter.drawPixmap(exposed, Rendered(), QRectF(exposed.topLeft() * devicePixelRatioF(),
                                                 exposed.size() * devicePixelRatioF()));
}

// Whatever the style draws from may have changed: render anew at the next paint.
void FrameWidget::changeEvent(QEvent* event)
{
    m_rendered = {};
    QGroupBox::changeEvent(event);
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    m_rendered = {};
    QGroupBox::resizeEvent(event);
}

} // namespace palette
