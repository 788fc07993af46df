#include "window/widgets/edit_field_widget.h"

#include "window/widgets/panel_free_style.h"
#include "window/widgets/server_focus.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <utility>

namespace palette {

EditFieldWidget::EditFieldWidget(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setStyle(PanelFreeStyle::Instance());
}

// The edit's own context menu takes the focus only for a moment: the field has not been left.
void EditFieldWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const bool wasAwayForAMoment = std::exchange(m_awayForAMoment, false);
    if (event->reason() != Qt::PopupFocusReason && !wasAwayForAMoment)
        emit focusEntered();
}

void EditFieldWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // After a grab such as the menu's, Qt waits only briefly for the focus to
    // come back before it deactivates the window. Under load it gives up too
    // soon; the server still has the focus here, so the user has not left.
    if (event->reason() == Qt::ActiveWindowFocusReason && ServerFocusIsOurs()) {
        m_awayForAMoment = true;
        return;
    }
    emit focusLeft();
}

void EditFieldWidget::PaintBackground(QPainter& painter, const QStyleOptionFrame& panel) const
{
    painter.drawPixmap(0, 0, m_background.For(*this, panel, *PanelFreeStyle::Instance()->baseStyle()));
}

// Palette, style or font changes may change what lies beneath: take it anew.
void EditFieldWidget::changeEvent(QEvent* event)
{
    m_background.Forget();
    QLineEdit::changeEvent(event);
}

void EditFieldWidget::moveEvent(QMoveEvent* event)
{
    m_background.Forget();
    QLineEdit::moveEvent(event);
}

void EditFieldWidget::resizeEvent(QResizeEvent* event)
{
    m_background.Forget();
    QLineEdit::resizeEvent(event);
}

} // namespace palette
