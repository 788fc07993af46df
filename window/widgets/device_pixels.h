#pragma once

// At a scale factor Qt puts every edge of a control on the device edge
// nearest to it, a half going up (qRound), and clips each control's
// painting, the window's background and what reaches the screen there. A
// canvas's picture is shown on the same edges, nearest-neighbour: device
// pixel d of the window shows the logical pixel p with
// qRound(p * ratio) <= d < qRound((p + 1) * ratio), the one that holds d's
// middle (or ends on it), which is picture pixel p - offset, offset being
// the canvas's place in the window in logical pixels. Painting and picking
// both go by this one rule, so that a press on a device pixel picks what it
// shows, a canvas's pixel or the window's background, on every platform and
// scale factor. At 1, 1.5 and 2, where every edge falls on a whole or half
// device pixel, p is floor(d / ratio).

#include <QPoint>
#include <QPointF>
#include <QtGlobal>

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

// The logical pixel of the window, along one axis, that device pixel `device` shows.
inline int LogicalPixelShownAt(int device, qreal ratio)
{
    int pixel = int(std::floor((device + 0.5) / ratio));
    // The edges are Qt's own roundings: step over one the estimate got wrong.
    while (qRound(pixel * ratio) > device)
        --pixel;
    while (qRound((pixel + 1) * ratio) <= device)
        ++pixel;
    return pixel;
}

// The logical pixel of the window shown on the device pixel that a window position lies in.
inline QPoint PixelShownAt(QPointF logical, qreal ratio)
{
    return {LogicalPixelShownAt(DevicePixelAt(logical.x(), ratio), ratio),
        LogicalPixelShownAt(DevicePixelAt(logical.y(), ratio), ratio)};
}

// The picture pixel, along one axis, that device pixel `device` of the window shows.
inline int PicturePixelAt(int device, qreal ratio, int offset)
{
    return LogicalPixelShownAt(device, ratio) - offset;
}

} // namespace palette
