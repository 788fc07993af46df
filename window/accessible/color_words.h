#pragma once

// The one wording of a colour for a screen reader: the swatch's description
// and the announcement of a chosen colour say it alike.

#include <QString>

class QColor;

namespace palette {

// "red 239, green 226, blue 15"
QString ColorWords(const QColor& color);

} // namespace palette
