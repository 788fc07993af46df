// Picks at a scale factor: a press on any device pixel of a canvas picks the
// picture pixel shown on it, and a drag past the edges goes on counting in
// the same pixels. CTest runs this at QT_SCALE_FACTOR 1.25, 1.5, 1.75 and 2.
#include "picker_fixture.h"

#include "color_model.h"
#include "control_numbers.h"
#include "drawing.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>

using namespace palette;

namespace {

// Every pixel shows its own coordinates: red and green their low bits, blue the ninth bits.
PackedRgb CoordinateColor(int x, int y)
{
    return PackRgb(x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 1));
}

QPoint CoordinatesShown(QRgb pixel)
{
    return {qRed(pixel) | ((qBlue(pixel) & 1) << 8), qGreen(pixel) | ((qBlue(pixel) >> 1) << 8)};
}

void PaintCoordinates(std::int32_t canvas, QSize size)
{
    QVERIFY(BeginDrawCanvas(canvas));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            SetPixel(x, y, CoordinateColor(x, y));
    }
    EndDraw();
}

// The pointer on one device pixel of the window, as the platform reports it:
// Qt scales the native position down to logical pixels with its fraction.
void Mouse(QWindow* window, QEvent::Type type, QPoint device, Qt::MouseButtons buttons, Qt::MouseButton button,
    int afterMs = 1000) // a second's pause makes no double-click
{
    static int timestamp = 0;
    timestamp += afterMs;
    const QPointF logical = QPointF(device) / window->devicePixelRatio();
    qt_handleMouseEvent(window, logical, logical + QPointF(window->position()), buttons, button, type, {}, timestamp);
}

// "0 LeftButtonDown 40 30 1" -> (40, 30) for the canvas, or (-1000, -1000) when it has none.
QPoint Picked(const QStringList& events, std::int32_t canvas, const char* kind)
{
    const QRegularExpression pattern(QStringLiteral("^%1 %2 (-?\\d+) (-?\\d+) ").arg(canvas).arg(QLatin1String(kind)));
    for (const QString& event : events) {
        const QRegularExpressionMatch match = pattern.match(event);
        if (match.hasMatch())
            return {match.captured(1).toInt(), match.captured(2).toInt()};
    }
    return {-1000, -1000};
}

// The logical pixel of the window that device pixel `device` shows: Qt puts
// the edges of logical pixels on the nearest device edges, a half going up.
int LogicalPixelOf(int device, qreal ratio)
{
    int pixel = -1000;
    while (qRound((pixel + 1) * ratio) <= device)
        ++pixel;
    return pixel;
}

// The device pixels of a logical pixel of the window, and one more on every side.
QRect DeviceSpan(QPoint logical, qreal ratio)
{
    const QPoint first(int(std::floor(logical.x() * ratio)) - 1, int(std::floor(logical.y() * ratio)) - 1);
    const QPoint last(int(std::ceil((logical.x() + 1) * ratio)), int(std::ceil((logical.y() + 1) * ratio)));
    return {first, last};
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pressPicksThePixelShown_data();
    void pressPicksThePixelShown();
    void dragPastTheEdgesCountsInPicturePixels();
    void doubleClickOnTheLastDeviceColumnPressesTwice();
};

void TestHighDpi::initTestCase()
{
    PickerFixture picker;
    QVERIFY(picker.IsOpen());
    const qreal ratio = picker.Window()->devicePixelRatioF();
    if (ratio == 1.0)
        QSKIP("needs a scale factor (QT_SCALE_FACTOR)");
    qInfo("device pixel ratio %g", ratio);
}

void TestHighDpi::pressPicksThePixelShown_data()
{
    QTest::addColumn<std::int32_t>("canvas");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("field top-left corner") << std::int32_t(ColorField) << QPoint(0, 0);
    QTest::newRow("field at hue 40, saturation 225") << std::int32_t(ColorField) << QPoint(40, 30);
    QTest::newRow("field inside") << std::int32_t(ColorField) << QPoint(161, 97);
    QTest::newRow("field bottom-right corner") << std::int32_t(ColorField) << QPoint(256, 256);
    QTest::newRow("bar top-left corner") << std::int32_t(LightnessBar) << QPoint(0, 0);
    QTest::newRow("bar top") << std::int32_t(LightnessBar) << QPoint(10, 0);
    QTest::newRow("bar middle") << std::int32_t(LightnessBar) << QPoint(9, 128);
    QTest::newRow("bar bottom-right corner") << std::int32_t(LightnessBar) << QPoint(27, 256);
}

void TestHighDpi::pressPicksThePixelShown()
{
    QFETCH(std::int32_t, canvas);
    QFETCH(QPoint, pixel);

    PickerFixture picker;
    QWidget* control = picker.Control(canvas);
    PaintCoordinates(canvas, control->size());
    QWindow* window = picker.Window()->windowHandle();
    const qreal ratio = window->devicePixelRatio();
    const QImage shown = picker.Window()->grab().toImage();
    const QRgb face = shown.pixel(0, 0);
    const QPoint origin = control->mapTo(picker.Window(), QPoint());
    TakeEvents();

    int onCanvas = 0;
    const QRect span = DeviceSpan(origin + pixel, ratio);
    for (int y = span.top(); y <= span.bottom(); ++y) {
        for (int x = span.left(); x <= span.right(); ++x) {
            const QPoint device(x, y);
            Mouse(window, QEvent::MouseButtonPress, device, Qt::LeftButton, Qt::LeftButton);
            Mouse(window, QEvent::MouseButtonRelease, device, Qt::NoButton, Qt::LeftButton);
            const QPoint picked = Picked(TakeEvents(), canvas, "LeftButtonDown");
            // Beside the canvas the window's background shows, in a grey that no coordinates make;
            // anything else there is a pixel of the canvas, or left unpainted.
            const bool shows = shown.pixel(device) != face;
            const QPoint expected = shows ? CoordinatesShown(shown.pixel(device)) : QPoint(-1000, -1000);
            if (picked != expected) {
                qWarning("device pixel (%d, %d)", x, y);
                QCOMPARE(picked, expected);
            }
            onCanvas += shows;
        }
    }
    // Every device pixel that shows the pixel, and the neighbours that the canvas covers.
    QVERIFY2(onCanvas >= int(ratio * ratio), qPrintable(QString::number(onCanvas)));
}

void TestHighDpi::dragPastTheEdgesCountsInPicturePixels()
{
    PickerFixture picker;
    QWindow* window = picker.Window()->windowHandle();
    const qreal ratio = window->devicePixelRatio();
    const QPoint origin = picker.Control(ColorField)->mapTo(picker.Window(), QPoint());
    Mouse(window, QEvent::MouseButtonPress, (origin + QPoint(20, 20)) * ratio, Qt::LeftButton, Qt::LeftButton);
    TakeEvents();
    // Device pixels around the top-left corner and beyond the bottom-right one.
    const QRect corners[] = {DeviceSpan(origin + QPoint(-1, -1), ratio), DeviceSpan(origin + QPoint(257, 257), ratio)};
    for (const QRect& span : corners) {
        for (int y = span.top(); y <= span.bottom(); ++y) {
            for (int x = span.left(); x <= span.right(); ++x) {
                Mouse(window, QEvent::MouseMove, {x, y}, Qt::LeftButton, Qt::NoButton);
                const QPoint expected = QPoint(LogicalPixelOf(x, ratio), LogicalPixelOf(y, ratio)) - origin;
                QCOMPARE(Picked(TakeEvents(), ColorField, "MouseMove"), expected);
            }
        }
    }
    Mouse(window, QEvent::MouseButtonRelease, origin * ratio, Qt::NoButton, Qt::LeftButton);
}

// Qt rounds the window position half up: the last device column of the field lies on the next logical pixel.
void TestHighDpi::doubleClickOnTheLastDeviceColumnPressesTwice()
{
    PickerFixture picker;
    QWindow* window = picker.Window()->windowHandle();
    const qreal ratio = window->devicePixelRatio();
    const QWidget* field = picker.Control(ColorField);
    const QPoint origin = field->mapTo(picker.Window(), QPoint());
    const QPoint device(
        int(std::ceil((origin.x() + field->width()) * ratio)) - 1, int(std::ceil((origin.y() + 100) * ratio)));
    TakeEvents();
    Mouse(window, QEvent::MouseButtonPress, device, Qt::LeftButton, Qt::LeftButton, 50);
    Mouse(window, QEvent::MouseButtonRelease, device, Qt::NoButton, Qt::LeftButton, 50);
    Mouse(window, QEvent::MouseButtonPress, device, Qt::LeftButton, Qt::LeftButton, 50);
    // The second press holds the mouse like the first: a move past the bar stays the field's.
    Mouse(window, QEvent::MouseMove, device + QPoint(int(60 * ratio), 0), Qt::LeftButton, Qt::NoButton, 50);
    Mouse(window, QEvent::MouseButtonRelease, device, Qt::NoButton, Qt::LeftButton, 50);
    const QStringList events = TakeEvents();
    QCOMPARE(events.filter(QStringLiteral("LeftButtonDown")), QStringList(2, QStringLiteral("0 LeftButtonDown 256 100 1")));
    QVERIFY2(events.contains(QStringLiteral("0 MouseMove 316 100 1")), qPrintable(events.join(u',')));
    QCOMPARE(Picked(events, LightnessBar, "MouseMove"), QPoint(-1000, -1000));
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
