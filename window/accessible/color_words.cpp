/*
 * Names a colour by its three 0 to 255 channel numbers.
 */
#include "color_words.h"

#include <QColor>

namespace palette {

QString ColorWords(const QColor& color)
{
    return QStringLiteral("red %1, green %2, blue %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace palette
