#pragma once

// The application's style, except that a line-edit panel is painted by the
// function given for it: the edit field paints its own background there,
// panel included, rendered once and reused.

#include <QProxyStyle>

class QStyleOptionFrame;

namespace palette {

class PanelFreeStyle : public QProxyStyle {
    Q_OBJECT

public:
    using PanelPainter = void (*)(const QWidget& widget, QPainter& painter, const QStyleOptionFrame& panel);

    // One instance per application, owned by it; the painter of the first call stays.
    static PanelFreeStyle* Instance(PanelPainter painter);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;

private:
    explicit PanelFreeStyle(PanelPainter painter);

    PanelPainter m_panelPainter = nullptr;
};

} // namespace palette
