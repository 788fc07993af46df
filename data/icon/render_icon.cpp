// Renders the application icon from the picker's own pictures: the
// hue-by-saturation field and the lightness bar, drawn by the colour model and
// the drawing layer exactly as the window draws them, set side by side and
// saved as one PNG per size.
//
//     render-icon OUTPUT_DIR SIZE...    writes OUTPUT_DIR/SIZE.png
#include "icon_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

using palette::IconPictures;

// Below this size the card's rim, the crosshair and the bar's pointer would
// blur into a smudge: the smaller icons show only the two colour pictures.
constexpr int smallIconLimit = 48;

const QColor outline(48, 48, 48);

QImage Scaled(const QImage& picture, int width, int height)
{
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The field and the bar as the window shows them, on a light card the colour
// of the window's panel, with the window's gap between the two.
void PaintLarge(QPainter& painter, int size, const IconPictures& pictures)
{
    const double unit = size / 256.0;
    const QRectF card(8 * unit, 24 * unit, 240 * unit, 208 * unit);
    QPainterPath rounded;
    rounded.addRoundedRect(card.adjusted(unit, unit, -unit, -unit), 20 * unit, 20 * unit);
    painter.setPen(QPen(outline, 2 * unit));
    painter.setBrush(pictures.panel);
    painter.drawPath(rounded);

    const double scale = 212 * unit / double(pictures.width);
    const int height = qRound(pictures.field.height() * scale);
    const int top = qRound(card.center().y() - height / 2.0);
    const int left = qRound(card.left() + 14 * unit);
    painter.drawImage(left, top, Scaled(pictures.field, qRound(pictures.field.width() * scale), height));
    painter.drawImage(left + qRound(pictures.barLeft * scale), top,
                      Scaled(pictures.bar, qRound(pictures.bar.width() * scale), height));
}

// The field's colours without the crosshair and the bar's colour column
// without its pointer, each in a one-pixel frame like the window's.
void PaintSmall(QPainter& painter, int size, const IconPictures& pictures)
{
    const int barWidth = size / 5;
    const int fieldWidth = size - barWidth - 3;
    const int height = size - 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawRect(0, 1, fieldWidth + 2, height);
    painter.drawRect(size - barWidth - 1, 1, barWidth + 1, height);
    painter.drawImage(1, 2, Scaled(pictures.fieldColors, fieldWidth, height - 2));
    painter.drawImage(size - barWidth, 2, Scaled(pictures.barColors, barWidth - 1, height - 2));
}

QImage RenderIcon(int size, const IconPictures& pictures)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (size < smallIconLimit)
        PaintSmall(painter, size, pictures);
    else
        PaintLarge(painter, size, pictures);
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const IconPictures pictures = palette::DrawIconPictures();
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString path = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (size <= 0 || !RenderIcon(size, pictures).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
