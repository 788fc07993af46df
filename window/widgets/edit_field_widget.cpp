#include "edit_field_widget.h"

#include "digit_shaping.h"
#include "panel_free_style.h"
#include "platform.h"

#include <QBackingStore>
#include <QFocusEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>
#include <cstring>
#include <utility>

namespace palette {
namespace {

// The image the painter draws on, where widget pixels are image pixels shifted
// by whole pixels: a picture taken there is painted back unchanged.
const QImage* TargetImage(const QPainter& painter)
{
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    if (!device || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxTranslate
        || toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy()))
        return nullptr;
    return static_cast<const QImage*>(device);
}

void PaintFieldPanel(const QWidget& widget, QPainter& painter, const QStyleOptionFrame& panel)
{
    if (const auto* field = qobject_cast<const EditFieldWidget*>(&widget))
        field->PaintBackground(painter, panel);
}

} // namespace

EditFieldWidget::EditFieldWidget(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setStyle(PanelFreeStyle::Instance(PaintFieldPanel));
    connect(this, &QLineEdit::textChanged, this, &EditFieldWidget::ChooseShaping);
}

// setText also drops the selection and the undo history, clears the modified
// flag, moves the caret to the end and ends an input method's composing (only
// with focus): with none of these to do, the same text is left as it is.
void EditFieldWidget::SetText(const QString& shown)
{
    if (shown == text() && !hasFocus() && !hasSelectedText() && cursorPosition() == shown.size()
        && !isUndoAvailable() && !isRedoAvailable() && !isModified())
        return;
    setText(shown);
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
    if (event->reason() == Qt::ActiveWindowFocusReason && CurrentPlatform().ServerKeepsFocus()) {
        m_awayForAMoment = true;
        return;
    }
    emit focusLeft();
}

void EditFieldWidget::PaintBackground(QPainter& painter, const QStyleOptionFrame& panel) const
{
    painter.drawPixmap(0, 0, m_background.For(*this, panel, *PanelFreeStyle::Instance(PaintFieldPanel)->baseStyle()));
}

// Palette, style, font, direction or enabled changes may change what lies
// beneath or the text's look: take both anew.
void EditFieldWidget::changeEvent(QEvent* event)
{
    m_background.Forget();
    m_pictures.Forget();
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_choosingShaping) {
        m_digitsAlikeUnshaped.reset();
        ChooseShaping();
    }
}

void EditFieldWidget::moveEvent(QMoveEvent* event)
{
    m_background.Forget();
    m_pictures.Forget();
    QLineEdit::moveEvent(event);
}

void EditFieldWidget::resizeEvent(QResizeEvent* event)
{
    m_background.Forget();
    m_pictures.Forget();
    QLineEdit::resizeEvent(event);
}

void EditFieldWidget::paintEvent(QPaintEvent* event)
{
    m_painted = true;
    const std::optional<FieldPictures::Look> look = LookAtRest();
    if (look && PaintKeptPicture(*look, event->region()))
        return;
    QLineEdit::paintEvent(event);
    // A partial repaint leaves older pixels in the rest of the rectangle.
    if (look && (QRegion(rect()) - event->region()).isEmpty() && TextFits())
        KeepPicture(*look);
}

std::optional<FieldPictures::Look> EditFieldWidget::LookAtRest() const
{
    const QString shown = text();
    if (hasFocus() || hasSelectedText() || cursorPosition() != shown.size() || shown.isEmpty()
        || echoMode() != QLineEdit::Normal)
        return std::nullopt;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return FieldPictures::Look{panel.state, alignment()};
}

// Only a text that fits is placed by the alignment alone; a longer one is
// scrolled by where the caret was before.
bool EditFieldWidget::TextFits() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this) - textMargins();
    // Qt keeps two pixels on either side of the text and one for the caret.
    constexpr int qtTextMargin = 2;
    return fontMetrics().horizontalAdvance(text()) + 1 <= contents.width() - 2 * qtTextMargin;
}

// Only onto the kind of image it was taken from: another would paint text differently.
bool EditFieldWidget::PaintKeptPicture(const FieldPictures::Look& look, const QRegion& region)
{
    const QImage* picture = m_pictures.Find(look, text());
    if (!picture)
        return false;
    if (PutKeptPicture(*picture, region))
        return true;
    QPainter painter(this);
    const QImage* target = TargetImage(painter);
    if (!target || target->format() != picture->format()) {
        painter.end();
        return false;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, *picture);
    return true;
}

// The whole field, unobscured, straight into the window's backing store: its
// rows copied without setting up a painter, which costs more than the copy.
bool EditFieldWidget::PutKeptPicture(const QImage& picture, const QRegion& region)
{
    const QRegion whole(rect());
    QPaintDevice* device = backingStore() ? backingStore()->paintDevice() : nullptr;
    if (region != whole || !device || device->devType() != QInternal::Image || visibleRegion() != whole)
        return false;
    auto& shown = static_cast<QImage&>(*device);
    const QRect placed(mapTo(window(), QPoint()), size());
    if (shown.format() != picture.format() || shown.devicePixelRatio() != 1 || !shown.rect().contains(placed)
        || picture.size() != placed.size())
        return false;
    const qsizetype rowBytes = qsizetype(picture.width()) * picture.depth() / 8;
    const qsizetype leftBytes = qsizetype(placed.left()) * shown.depth() / 8;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(shown.scanLine(placed.top() + y) + leftBytes, picture.constScanLine(y), std::size_t(rowBytes));
    return true;
}

void EditFieldWidget::KeepPicture(const FieldPictures::Look& look)
{
    const QPainter painter(this);
    const QImage* shown = TargetImage(painter);
    const QRect placed = painter.deviceTransform().mapRect(rect());
    if (shown && shown->rect().contains(placed))
        m_pictures.Keep(look, text(), shown->copy(placed));
}

// From the first text after the first paint on, digits that look the same
// without the text shaper skip it; any other text, or a font where the shaper
// changes digits, is shaped. The field's font comes
// from the window: the strategy is the only property it sets itself.
void EditFieldWidget::ChooseShaping()
{
    if (!m_painted)
        return;
    const bool skip = IsAsciiDigits(text()) && DigitsAlikeUnshaped();
    if (skip == bool(font().styleStrategy() & QFont::PreferNoShaping))
        return;
    QFont strategy;
    if (skip)
        strategy.setStyleStrategy(QFont::StyleStrategy(QFont::PreferDefault | QFont::PreferNoShaping));
    m_choosingShaping = true;
    setFont(strategy);
    m_choosingShaping = false;
}

bool EditFieldWidget::DigitsAlikeUnshaped()
{
    if (!m_digitsAlikeUnshaped)
        m_digitsAlikeUnshaped = DigitsLookTheSameUnshaped(font());
    return *m_digitsAlikeUnshaped;
}

} // namespace palette
