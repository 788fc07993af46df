#include "window/widgets/panel_free_style.h"

#include "window/widgets/edit_field_widget.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionFrame>

namespace palette {

PanelFreeStyle* PanelFreeStyle::Instance()
{
    static QPointer<PanelFreeStyle> instance;
    if (!instance) {
        instance = new PanelFreeStyle;
        instance->setParent(qApp);
    }
    return instance;
}

void PanelFreeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
    const QWidget* widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto* field = qobject_cast<const EditFieldWidget*>(widget);
        const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (field && panel)
            field->PaintBackground(*painter, *panel);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace palette
