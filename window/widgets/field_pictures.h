#pragma once

// What an edit field paints for the texts it shows at rest, without focus,
// caret or selection, one picture per text. A drag writes the three channel
// fields on every motion event; a repaint from a kept picture is one copy
// instead of a text layout, a style pass and a glyph run. The pictures are
// copied out of the field's own paint, pixel for pixel, so they are exactly
// what it paints. They hold for one look of the field: a change of state or
// alignment starts them afresh, and the field drops them itself on the
// events that change the rest (palette, font, style, direction, size, place).

#include <QHash>
#include <QImage>
#include <QString>
#include <QStyle>

namespace palette {

class FieldPictures {
public:
    // What a field at rest paints from besides its text that changes without
    // an event of its own: hover, focus and active window are in the state.
    struct Look {
        QStyle::State state;
        Qt::Alignment alignment;
        friend bool operator==(const Look&, const Look&) = default;
    };

    // Null unless a picture of the text was kept for this look.
    const QImage* Find(const Look& look, const QString& text) const;
    void Keep(const Look& look, const QString& text, QImage picture);
    void Forget() { m_byText.clear(); }
    qsizetype Count() const { return m_byText.size(); }

private:
    // Enough for every channel value 0 to 255 and a few typed texts.
    static constexpr qsizetype maxPictures = 300;

    Look m_look;
    QHash<QString, QImage> m_byText;
};

} // namespace palette
