/*
 * Exposes a QLineEdit as editable text: reads go through the displayed text, so masked input is
 * reported as shown, and writes go through the field's own setters. An offset of -2 is turned into
 * the cursor position before Qt's default boundary searches run. Value writes must pass the
 * field's validator; the editing calls set the whole text anew.
 */
#include "edit_field_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>


namespace palette {

EditFieldAccessible::EditFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* EditFieldAccessible::Field() const
{
    return static_cast<QLineEdit*>(widget());
}

int EditFieldAccessible::Offset(int offset) const
{
    // -2 asks for the cursor position.
    return offset == -2 ? cursorPosition() : offset;
}

QString EditFieldAccessible::text(QAccessible::Text t) const
{
    // Value gives what is shown, so a password field reports its masked characters; an empty
    // display falls back to the widget's own text, and an empty description to the placeholder.
    QString text = t == QAccessible::Value ? Field()->displayText() : QString();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = Field()->placeholderText();
    return text;
}

void EditFieldAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString checked = text;
    int position = 0;
    // A text the validator does not find acceptable is dropped whole; without a validator any text
    // is taken. validate may rewrite checked, and the rewritten text is what is set.
    if (Field()->validator() && Field()->validator()->validate(checked, position) != QValidator::Acceptable)
        return;
    Field()->setText(checked);
}

QAccessible::State EditFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Field()->isReadOnly();
    // Any echo mode but Normal, NoEcho included, counts as a password edit.
    state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* EditFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // There is only one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

// One run over the whole text, and no attributes: a field has one font.
QString EditFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The offset one past the last character is still valid.
    if (offset < 0 || offset > characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int EditFieldAccessible::cursorPosition() const
{
    return Field()->cursorPosition();
}

// Where the field lays the character out, as Qt's own interface tells it:
// its place in the line of text, at the top margin, in screen pixels.
QRect EditFieldAccessible::characterRect(int offset) const
{
    // Out of range or past the end there is no rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    QTextLayout layout(Field()->displayText(), Field()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(Field()->layoutDirection());
    // Trailing spaces count, so a space at the end gets its real position.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(Field()->font());
    // Cut to a whole pixel, as Qt does.
    const QPoint corner(int(line.cursorToX(offset)), Field()->textMargins().top());
    // The width is the character's own advance and the height the font's line height, whatever the
    // field's height.
    return {Field()->mapToGlobal(corner), QSize(metrics.horizontalAdvance(character), metrics.height())};
}

int EditFieldAccessible::selectionCount() const
{
    return Field()->hasSelectedText() ? 1 : 0;
}

int EditFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
}

void EditFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Any index but 0 leaves an empty range at 0; the end is the start plus the selected length,
    // since the field gives only the start.
    if (selectionIndex != 0)
        return;
    *startOffset = Field()->selectionStart();
    *endOffset = *startOffset + int(Field()->selectedText().size());
}

QString EditFieldAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range is empty; mid clips an end past the text.
    if (startOffset > endOffset)
        return {};
    return Field()->displayText().mid(startOffset, endOffset - startOffset);
}

QString EditFieldAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundary, startOffset, endOffset);
}

QString EditFieldAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundary, startOffset, endOffset);
}

// Past the last character there is no word or sentence: said at once, where
// Qt 6.4 searches for one forever.
QString EditFieldAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
{
    const int at = Offset(offset);
    const int length = characterCount();
    // Only word and sentence searches take the short way: with five characters, an offset of 5 or
    // -1 gives the range 5 to 5 and no text. An empty text goes to Qt.
    const bool searched = boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
    // -1 stands for the length.
    if (searched && length > 0 && (at == length || at == -1)) {
        *startOffset = *endOffset = length;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(at, boundary, startOffset, endOffset);
}

void EditFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Field()->deselect();
}

void EditFieldAccessible::setCursorPosition(int position)
{
    Field()->setCursorPosition(position);
}

void EditFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Qt's end offset becomes the field's length: 2 to 7 selects five characters.
    if (selectionIndex == 0)
        Field()->setSelection(startOffset, endOffset - startOffset);
}

int EditFieldAccessible::characterCount() const
{
    return int(Field()->displayText().size());
}

void EditFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor to the end first and then back to the start scrolls the field so the start
    // shows, and the end too where it fits.
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
}

void EditFieldAccessible::deleteText(int startOffset, int endOffset)
{
    // Each edit rebuilds the field's text and sets it whole; unlike a value write, no validator is
    // consulted here.
    Field()->setText(Field()->text().remove(startOffset, endOffset - startOffset));
}

void EditFieldAccessible::insertText(int offset, const QString& text)
{
    Field()->setText(Field()->text().insert(offset, text));
}

void EditFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    Field()->setText(Field()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace palette
