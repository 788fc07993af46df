#pragma once

// A label control: left-aligned plain text over the window's background,
// or over a solid colour of its own once it has been given one. Its
// rectangle is fixed, so a text wider than it is condensed to fit rather
// than cut off. A coloured label without text takes a native window that
// the display server fills with the colour, where the platform lends one.

#include "color_model.h"
#include "own_window.h"
#include "platform.h"

#include <QLabel>

namespace palette {

class LabelWidget : public QLabel {
    Q_OBJECT

public:
    LabelWidget(const QString& text, QWidget* parent);

    // QLabel::setText, and a label filled by the server paints itself again.
    void SetText(const QString& text);

    // Cheap when the colour is unchanged: called on every pick of a drag.
    void SetBackColor(PackedRgb color);
    // Invalid until set.
    QColor BackColor() const { return m_backColor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QPaintEngine* paintEngine() const override;

private:
    QFont FittingFont() const;
    bool TakeOwnWindow();
    void ShowFill();

    QColor m_backColor; // invalid until set
    bool m_fillQueued = false;
    OwnWindow<FillOutput> m_fill;
};

} // namespace palette
