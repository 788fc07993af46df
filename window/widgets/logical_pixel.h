#pragma once

// The one rounding rule on the pointer's way from the platform to the
// controller: a position, with whatever fraction a scale factor gives it,
// lies in the whole logical pixel at its floor.

#include <QPoint>
#include <QPointF>

#include <cmath>

namespace palette {

inline QPoint PixelAt(QPointF position)
{
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

} // namespace palette
