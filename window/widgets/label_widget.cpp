#include "label_widget.h"

#include "pass_output.h"

#include <QPainter>

#include <utility>

namespace palette {
namespace {

// Narrower than this and the letters stop being readable: cut off instead.
constexpr int narrowestStretch = 70;

} // namespace

LabelWidget::LabelWidget(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::SetText(const QString& text)
{
    setText(text);
    if (!m_fill || text.isEmpty())
        return;
    m_fill.GiveBack(*this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void LabelWidget::SetBackColor(PackedRgb color)
{
    const QColor back(RedOf(color), GreenOf(color), BlueOf(color));
    if (back == m_backColor)
        return;
    m_backColor = back;
    if (TakeOwnWindow()) {
        // Like a repaint, the new colour shows when the pass ends.
        if (!std::exchange(m_fillQueued, true))
            ShowAtPassEnd(this, [this] { ShowFill(); });
    } else {
        // From now on the label covers its whole rectangle, so nothing beneath needs painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
    }
}

QFont LabelWidget::FittingFont() const
{
    QFont fitting = font();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (textWidth <= width())
        return fitting;
    // Fonts come in a few widths only: narrow until the text really fits.
    for (int stretch = width() * 100 / textWidth; stretch > narrowestStretch; --stretch) {
        fitting.setStretch(stretch);
        if (QFontMetrics(fitting).horizontalAdvance(text()) <= width())
            return fitting;
    }
    fitting.setStretch(narrowestStretch);
    return fitting;
}

// The first time a label without text takes a colour it takes a native
// window of its own, where the platform lends one; true while it has one.
bool LabelWidget::TakeOwnWindow()
{
    return text().isEmpty() ? m_fill.Take(*this, [](QWidget& widget) { return CurrentPlatform().FillOnOwnWindow(widget); }) : bool(m_fill);
}

void LabelWidget::ShowFill()
{
    m_fillQueued = false;
    if (m_fill)
        (*m_fill)(PackRgb(m_backColor.red(), m_backColor.green(), m_backColor.blue()));
}

QPaintEngine* LabelWidget::paintEngine() const
{
    return m_fill ? nullptr : QLabel::paintEngine();
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    if (m_fill)
        return;
    QPainter painter(this);
    if (m_backColor.isValid())
        painter.fillRect(rect(), m_backColor);
    if (text().isEmpty())
        return;
    painter.setFont(FittingFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), int(alignment()), text());
}

} // namespace palette
