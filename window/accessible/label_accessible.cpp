/*
 * Shows a LabelWidget as static text. Its name is its accessible name, or its text when that is
 * empty. Its description and value are its back colour in words when that colour is valid. Every
 * other case goes to QAccessibleWidget.
 */
#include "label_accessible.h"

#include "color_words.h"
#include "label_widget.h"

namespace palette {

LabelAccessible::LabelAccessible(LabelWidget* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

LabelWidget* LabelAccessible::Label() const
{
    return static_cast<LabelWidget*>(widget());
}

QString LabelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Label()->accessibleName().isEmpty() ? Label()->text() : Label()->accessibleName();
    case QAccessible::Description:
    case QAccessible::Value:
        // A label with no valid back colour gets the plain widget's description and value.
        if (Label()->BackColor().isValid())
            return ColorWords(Label()->BackColor());
        break;
    default:
        break;
    }
    return QAccessibleWidget::text(t);
}

} // namespace palette
