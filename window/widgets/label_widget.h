#pragma once

// A label control: left-aligned plain text over the window's background,
// or over a solid colour of its own once it has been given one. Its
// rectangle is fixed, so a text wider than it is condensed to fit rather
// than cut off. A coloured label without text, on X at one device pixel per
// pixel, takes a native window that the X server fills with the colour.

#include "color/color_model.h"

#include <QLabel>

#include <memory>

namespace palette {

class X11Fill;

class LabelWidget : public QLabel {
    Q_OBJECT

public:
    LabelWidget(const QString& text, QWidget* parent);
    ~LabelWidget() override;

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
    bool FilledByServer();
    void ShowFill();

    QColor m_backColor; // invalid until set
    bool m_triedOwnWindow = false;
    bool m_fillQueued = false;
    std::unique_ptr<X11Fill> m_fill;
};

} // namespace palette
