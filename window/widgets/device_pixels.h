#pragma once

// At a scale factor a canvas's picture is shown nearest-neighbour: device
// pixel d of the window shows picture pixel floor(d / ratio - offset), where
// offset is the canvas's place in the window in logical pixels. Painting and
// picking both go by this one rule, so that a press on a device pixel picks
// the picture pixel that it shows, on every platform and scale factor.

#include <QPoint>
#include <QPointF>

#include <cmath>

namespace palette {

// The device pixel of the window that a window position (in logical pixels)
// lies in. Positions arrive as whole device pixels divided by the ratio, or
// in 256ths of a logical pixel at a ratio in 120ths, as platforms report them, never
// closer than 1/30720 to a device pixel's edge: a margin well below that
// absorbs the rounding of the division that made them.
inline int DevicePixelAt(qreal logical, qreal ratio)
{
    return int(std::floor(logical * ratio + 1.0 / (1 << 20)));
}

// The whole logical pixel a position lies in.
inline QPoint PixelAt(QPointF position)
{
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

// The top-left corner of the device pixel that a window position lies in, in logical pixels.
inline QPointF DevicePixelCorner(QPointF logical, qreal ratio)
{
    return {DevicePixelAt(logical.x(), ratio) / ratio, DevicePixelAt(logical.y(), ratio) / ratio};
}

// The whole logical pixel that holds the device pixel a window position lies
// in: where Qt is to look for the widget under the pointer.
inline QPoint WindowPixelAt(QPointF logical, qreal ratio)
{
    return PixelAt(DevicePixelCorner(logical, ratio));
}

// The picture pixel, along one axis, that device pixel `device` of the window shows.
inline int PicturePixelAt(int device, qreal ratio, int offset)
{
    return int(std::floor(device / ratio - offset));
}

} // namespace palette
