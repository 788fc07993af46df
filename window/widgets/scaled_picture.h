#pragma once

// Draws a picture on a device with a scale factor, device pixel by device
// pixel, by the rule that picks follow (device_pixels.h), instead of leaving
// the sampling to Qt's image scaler: that lets the sampling point slip across
// a pixel edge where the canvas lies on a fractional device position (Qt 6.8
// showed the lightness bar a device pixel off at a scale factor of 1.5).

class QImage;
class QPainter;
class QPoint;
class QRect;

namespace palette {

// `exposed` is in the picture's pixels; `offset` is the picture's place in
// the window, in logical pixels.
void DrawScaledPicture(QPainter& painter, const QImage& picture, const QRect& exposed, QPoint offset);

} // namespace palette
