// A picture drawn at a scale factor shows, on every device pixel, the
// picture pixel that a press there picks: floor(d / ratio - offset), also
// where the picture starts on a fractional device position.
#include "device_pixels.h"
#include "scaled_picture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace palette;

namespace {

constexpr QRgb background = 0xFF123456;

// Every pixel of the picture tells its own coordinates.
QImage CoordinatePicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 0));
    }
    return picture;
}

} // namespace

class TestScaledPicture : public QObject {
    Q_OBJECT

private slots:
    void everyDevicePixelShowsThePixelItPicks_data();
    void everyDevicePixelShowsThePixelItPicks();
    void devicePixelOfAPosition_data();
    void devicePixelOfAPosition();
};

void TestScaledPicture::everyDevicePixelShowsThePixelItPicks_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("exposed");

    QTest::newRow("2, whole") << 2.0 << QPoint(5, 15) << QSize(40, 30) << QRect(0, 0, 40, 30);
    QTest::newRow("1.5, field's place") << 1.5 << QPoint(5, 15) << QSize(60, 40) << QRect(0, 0, 60, 40);
    // Far from the window's corner Qt's own scaler let the sampling slip across pixel edges.
    QTest::newRow("1.5, bar's place") << 1.5 << QPoint(275, 15) << QSize(28, 50) << QRect(0, 0, 28, 50);
    QTest::newRow("1.5, part of it") << 1.5 << QPoint(275, 15) << QSize(28, 50) << QRect(3, 7, 11, 13);
    QTest::newRow("1.25") << 1.25 << QPoint(203, 101) << QSize(30, 30) << QRect(0, 0, 30, 30);
    QTest::newRow("1.75") << 1.75 << QPoint(31, 7) << QSize(30, 30) << QRect(1, 2, 27, 26);
}

void TestScaledPicture::everyDevicePixelShowsThePixelItPicks()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(QRect, exposed);

    const QSize window((offset.x() + size.width() + 2) * ratio, (offset.y() + size.height() + 2) * ratio);
    QImage device(window, QImage::Format_RGB32);
    device.fill(background);
    device.setDevicePixelRatio(ratio);
    {
        QPainter painter(&device);
        painter.translate(offset);
        DrawScaledPicture(painter, CoordinatePicture(size), exposed, offset);
    }
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            const QPoint pixel(PicturePixelAt(x, ratio, offset.x()), PicturePixelAt(y, ratio, offset.y()));
            const QRgb expected = exposed.contains(pixel) ? qRgb(pixel.x(), pixel.y(), 0) : background;
            if (device.pixel(x, y) != expected) {
                qWarning("device pixel (%d, %d)", x, y);
                QCOMPARE(device.pixel(x, y), expected);
            }
        }
    }
}

void TestScaledPicture::devicePixelOfAPosition_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("1.75") << 1.75;
    QTest::newRow("2") << 2.0;
    QTest::newRow("121/120") << 121 / 120.0;
    QTest::newRow("239/120") << 239 / 120.0;
}

// Positions as the platforms report them: whole device pixels divided by the
// ratio (X11), 256ths of a logical pixel (Wayland), at scale factors in the
// 120ths that Wayland's fractional scaling speaks in.
void TestScaledPicture::devicePixelOfAPosition()
{
    QFETCH(qreal, ratio);

    for (int device = 0; device < 2000; ++device)
        QCOMPARE(DevicePixelAt(device / ratio, ratio), device);
    for (int step = 0; step < 256 * 800; ++step) {
        const qreal logical = step / 256.0;
        const int expected = int(std::floor(step * ratio / 256.0));
        if (DevicePixelAt(logical, ratio) != expected) {
            qWarning("%d/256 of a logical pixel", step);
            QCOMPARE(DevicePixelAt(logical, ratio), expected);
        }
    }
}

QTEST_MAIN(TestScaledPicture)
#include "tst_scaled_picture.moc"
