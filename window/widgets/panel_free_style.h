#pragma once

// The application's style, except that a line-edit panel is the edit field's
// own background (panel included, rendered once and reused); other line
// edits get no panel from it.

#include <QProxyStyle>

namespace palette {

class PanelFreeStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One instance per application, owned by it.
    static PanelFreeStyle* Instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;
};

} // namespace palette
