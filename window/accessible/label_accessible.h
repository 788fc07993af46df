#pragma once

// How assistive technology sees a label: its name, and for a label with a
// colour of its own (a swatch) that colour in words as its description.

#include <QAccessibleWidget>

namespace palette {

class LabelWidget;

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label);

    QString text(QAccessible::Text t) const override;

private:
    LabelWidget* Label() const;
};

} // namespace palette
