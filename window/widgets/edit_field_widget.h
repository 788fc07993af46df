#pragma once

// An edit field control: reports the user's edits and its focus changes.
// It is opaque: it paints what lies beneath its rounded corners itself, so
// that a text written during a drag repaints the field alone and not the
// frame and window behind it.

#include "field_background.h"
#include "field_pictures.h"

#include <QLineEdit>

#include <optional>

class QPainter;
class QStyleOptionFrame;

namespace palette {

class EditFieldWidget : public QLineEdit {
    Q_OBJECT

public:
    EditFieldWidget(const QString& text, QWidget* parent);

    // QLineEdit::setText, skipped where it would change nothing: a drag
    // writes three texts per motion event, and a step often leaves one or two
    // as they were.
    void SetText(const QString& text);

    // Paints what lies behind the text, the panel included: the style calls it
    // in place of the panel, so that a repaint begins one painter and not two.
    void PaintBackground(QPainter& painter, const QStyleOptionFrame& panel) const;
    // The pictures it repaints its texts at rest from.
    const FieldPictures& Pictures() const { return m_pictures; }

signals:
    // The user moved the focus into or out of the field; not for the field's own
    // context menu, nor while the X server keeps the focus on the window.
    void focusEntered();
    void focusLeft();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The field's look when it shows its text at rest, where a picture can stand
    // for its paint; nothing while it has the focus, a selection or a caret
    // away from the end, or a text that may not fit (Qt then scrolls it).
    std::optional<FieldPictures::Look> LookAtRest() const;
    bool TextFits() const;
    bool PaintKeptPicture(const FieldPictures::Look& look, const QRegion& region);
    bool PutKeptPicture(const QImage& picture, const QRegion& region);
    void KeepPicture(const FieldPictures::Look& look);
    void ChooseShaping();
    bool DigitsAlikeUnshaped();

    // Qt took the focus away while the server kept it here: its return is no news either.
    bool m_awayForAMoment = false;
    // Until the first paint the field shapes: checking a font and loading its
    // unshaped variant would lengthen the start-up for texts set once.
    bool m_painted = false;
    // The check of the field's font, kept until another font comes from the window.
    std::optional<bool> m_digitsAlikeUnshaped;
    bool m_choosingShaping = false;
    mutable FieldBackground m_background; // a cache of pictures
    FieldPictures m_pictures;
};

} // namespace palette
