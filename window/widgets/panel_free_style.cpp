/*
 * A proxy style that hands line-edit panels to a stored function and everything else to the base
 * style; Instance creates it once, parented to the application.
 */
#include "panel_free_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionFrame>

namespace palette {

PanelFreeStyle::PanelFreeStyle(PanelPainter painter)
    : m_panelPainter(painter)
{
}

PanelFreeStyle* PanelFreeStyle::Instance(PanelPainter painter)
{
    // The QPointer turns null if the style is deleted, so a later call makes a new one.
    static QPointer<PanelFreeStyle> instance;
    if (!instance) {
        instance = new PanelFreeStyle(painter);
        instance->setParent(qApp);
    }
    return instance;
}

void PanelFreeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
    const QWidget* widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (widget && panel)
            m_panelPainter(*widget, *painter, *panel);
        // Without a widget or a frame option, no panel is drawn at all.
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace palette
