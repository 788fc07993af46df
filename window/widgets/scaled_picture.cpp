#include "scaled_picture.h"

#include "device_pixels.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace palette {
namespace {

// The painter's device pixels from `first` (inclusive) to `last` (exclusive)
// that show a pixel of [lowest, highest) along one axis, with the pixel each shows.
struct AxisSpan {
    int firstDevice = 0;
    std::vector<int> pixels;
};

AxisSpan Span(double first, double last, double toWindow, qreal ratio, int offset, int lowest, int highest)
{
    AxisSpan span;
    for (int device = int(std::floor(first)); device < int(std::ceil(last)); ++device) {
        const int pixel = PicturePixelAt(int(std::lround(device + toWindow)), ratio, offset);
        if (pixel < lowest || pixel >= highest)
            continue;
        if (span.pixels.empty())
            span.firstDevice = device;
        span.pixels.push_back(pixel);
    }
    return span;
}

} // namespace

void DrawScaledPicture(QPainter& painter, const QImage& picture, const QRect& exposed, QPoint offset)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The painter's device is the window's, or a part of it a whole number of pixels away.
    const QPointF toWindow = QPointF(offset) * ratio - toDevice.map(QPointF(0, 0));
    const QRectF area = toDevice.mapRect(QRectF(exposed));
    const AxisSpan columns = Span(area.left(), area.right(), toWindow.x(), ratio, offset.x(), exposed.left(),
        exposed.left() + exposed.width());
    const AxisSpan rows = Span(area.top(), area.bottom(), toWindow.y(), ratio, offset.y(), exposed.top(),
        exposed.top() + exposed.height());
    if (columns.pixels.empty() || rows.pixels.empty())
        return;

    QImage shown(int(columns.pixels.size()), int(rows.pixels.size()), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(rows.pixels[std::size_t(y)]));
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            line[x] = source[columns.pixels[std::size_t(x)]];
    }
    painter.save();
    // Draw in the device's own pixels: one image pixel on one device pixel.
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.drawImage(QPoint(columns.firstDevice, rows.firstDevice), shown);
    painter.restore();
}

} // namespace palette
