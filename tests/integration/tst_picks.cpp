// The picker through its real window: presses, drags and typed values go in
// as input on the widgets, the real controller handles the events, and the
// state, the three fields, the swatch and the canvases' pixels come out.
#include "picker_session.h"

#include "button_face.h"
#include "color_model.h"
#include "control_numbers.h"
#include "controls.h"
#include "drawing.h"
#include "run_picker_testing.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace palette;

namespace {

// Unpacks a PackedRgb, which holds red in the low byte, green in the next and blue in bits 16 to
// 23, into a Qt pixel value, so 0x0000FF becomes pure red.
QRgb Rgb(PackedRgb c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The expected pixels come from the same HslToRgb the picker draws with, so these checks test
// where and with what arguments it draws rather than the conversion itself. The argument order is
// hue, lightness, saturation.
QRgb HslPixel(float hue, float lightness, float saturation)
{
    std::int32_t r = 0, g = 0, b = 0;
    HslToRgb(hue, lightness, saturation, r, g, b);
    return qRgb(r, g, b);
}

// Grabs what the widget really paints. Converting to RGB32 makes every pixel opaque, so pixel()
// compares equal to the qRgb values built here.
QImage Shown(std::int32_t canvas)
{
    return FindControl(canvas)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// All four sides of the box are inclusive.
bool InsideBox(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The field canvas at (x, y): the black frame, the four crosshair bars
// around (cx, cy), else the plane at mid lightness with saturation falling downward.
QRgb ExpectedFieldPixel(int x, int y, int cx, int cy)
{
    // The canvas is 257 pixels square, so rows and columns 0 and 256 form a one-pixel frame around
    // the 255 by 255 plane.
    const bool frame = x == 0 || y == 0 || x == 256 || y == 256;
    // Each bar is three pixels thick and runs from 5 to 9 pixels out from the centre, which leaves
    // a four-pixel gap each way that shows the plane's own colour. With the centre at (129, 128),
    // the upper bar covers x 128 to 130 and y 119 to 123.
    const bool crosshair = InsideBox(x, y, cx - 1, cy - 9, cx + 1, cy - 5) || InsideBox(x, y, cx - 1, cy + 5, cx + 1, cy + 9)
        || InsideBox(x, y, cx - 9, cy - 1, cx - 5, cy + 1) || InsideBox(x, y, cx + 5, cy - 1, cx + 9, cy + 1);
    if (frame || crosshair)
        return qRgb(0, 0, 0);
    // Column x is the hue and row y has saturation 256 - y, so row 1 has saturation 255 and row
    // 255 has 1.
    return HslPixel(float(x), 127.5f, float(256 - y));
}

// The bar canvas at (x, y) with the pointer's tip in row t.
QRgb ExpectedBarPixel(int x, int y, int t)
{
    // Columns 0 to 19 hold the lightness strip, and columns 20 and 21 are a gap before the
    // pointer.
    const bool strip = x <= 19;
    const bool stripEdge = x == 0 || x == 19 || y == 0 || y == 256;
    // k is how far the column lies right of column 22, where the pointer's tip is a single pixel.
    const int k = x - 22;
    // The pointer widens by one row on each side per column, so column 22 + k covers rows t - k to
    // t + k, and column 27 is its flat back, rows t - 5 to t + 5. With t = 128, column 24 covers
    // rows 126 to 130.
    const bool pointer = (k >= 0 && k <= 4 && y >= t - k && y <= t + k) || (x == 27 && y >= t - 5 && y <= t + 5);
    if ((strip && stripEdge) || pointer)
        return qRgb(0, 0, 0);
    // Row y of the strip shows lightness 256 - y with the hue and saturation held in pickerState,
    // so the expected strip depends on the state the steps left behind.
    if (strip)
        return HslPixel(float(pickerState.hue), float(256 - y), float(pickerState.saturation));
    // Every other pixel in columns 20 to 27 is the button face background.
    return Rgb(ButtonFaceColor());
}

// QFAIL stops at the first mismatch, so the message names that one pixel.
QString Where(const char* canvas, int x, int y)
{
    return QStringLiteral("%1 pixel (%2, %3)").arg(QLatin1String(canvas)).arg(x).arg(y);
}

} // namespace

class TestPicks : public QObject {
    Q_OBJECT

private slots:
    void canvasInput_data();
    void canvasInput();
    void typedValue_data();
    void typedValue();
    void pickWhileEditingKeepsFocus();
    void canvasPixels_data();
    void canvasPixels();
};

// Steps use the session's input notation: the target, the action, the button and coordinates in
// that canvas's own pixels. hls is the state as hue, lightness and saturation. fields serves as
// the three edits' texts, the RGB state and the swatch's channels at once.
void TestPicks::canvasInput_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("hls");
    QTest::addColumn<QString>("fields");

    QTest::newRow("nothing yet: start-up colour") << QStringList{} << "0 127 0" << "127 127 127";
    // On the field, column x picks hue x and row y picks saturation 255 - y, both held within 0 to
    // 255, while lightness stays at 127.
    QTest::newRow("press at the field's top-left") << QStringList{"field press L 0 0", "field release L 0 0"}
                                                    << "0 127 255" << "254 0 0";
    // Column 256 would give hue 256 and row 256 saturation -1. Both are clamped, and with
    // saturation 0 the colour is grey.
    QTest::newRow("press at the field's bottom-right") << QStringList{"field press L 256 256", "field release L 256 256"}
                                                       << "255 127 0" << "127 127 127";
    QTest::newRow("row y picks 255 - y") << QStringList{"field press L 128 64", "field release L 128 64"}
                                         << "128 127 191" << "32 220 222";
    // A drag keeps picking outside the canvas, clamped to its edges: x -40 gives hue 0 and y 300
    // gives saturation 0.
    QTest::newRow("drag out past the left and bottom edges")
        << QStringList{"field press L 100 100", "field move 50 200", "field move -40 300", "field release L -40 300"}
        << "0 127 0" << "127 127 127";
    QTest::newRow("drag out past the right and top edges")
        << QStringList{"field press L 10 200", "field move 300 -50", "field release L 300 -50"} << "255 127 255"
        << "254 0 0";
    QTest::newRow("drag out and back in") << QStringList{"field press L 10 10", "field move -100 -100",
                                                 "field move 128 128", "field release L 128 128"}
                                          << "128 127 127" << "64 189 190";
    // Once a pick starts on the field, moves count in the field's coordinates. Hue 255 shows the
    // pointer lies right of the field, and saturation 155 = 255 - 100 shows the bar's row 100
    // lines up with the field's row 100.
    QTest::newRow("drag onto the bar still picks on the field")
        << QStringList{"field press L 0 0", "bar move 10 100", "bar release L 10 100"} << "255 127 155" << "204 50 50";
    QTest::newRow("double-click picks at its place") << QStringList{"field dclick L 85 0"} << "85 127 255"
                                                     << "0 254 0";
    // Only the left button picks, so the state stays at start-up.
    QTest::newRow("right-button drag picks nothing")
        << QStringList{"field press R 10 10", "field move 20 20", "field release R 20 20"} << "0 127 0" << "127 127 127";
    QTest::newRow("moves without a button pick nothing")
        << QStringList{"field move 10 10", "field move 20 20", "field move 30 30"} << "0 127 0" << "127 127 127";
    // Bar row y sets lightness 255 - y, so row 0 gives 255, which is white at any hue and
    // saturation.
    QTest::newRow("bar top is white") << QStringList{"field click L 0 0", "bar press L 10 0", "bar release L 10 0"}
                                      << "0 255 255" << "255 255 255";
    // Row 256 would give lightness -1, which is clamped to 0.
    QTest::newRow("bar bottom row is black") << QStringList{"bar press L 10 256", "bar release L 10 256"} << "0 0 0"
                                             << "0 0 0";
    QTest::newRow("bar drag out below its bottom is black")
        << QStringList{"field click L 0 0", "bar press L 10 100", "bar move 10 330", "bar release L 10 330"}
        << "0 0 255" << "0 0 0";
    // Row 64 gives lightness 191, while hue 0 and saturation 255 from the field pick stay, giving
    // 255 127 127.
    QTest::newRow("bar pick keeps the field's hue and saturation")
        << QStringList{"field click L 0 0", "bar click L 3 64"} << "0 191 255" << "255 127 127";
}

void TestPicks::canvasInput()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, hls);
    QFETCH(QString, fields);

    PickerSession picker;
    QVERIFY(picker.IsActive());
    picker.Play(steps);

    // All four views of the colour must agree: the HLS state, the edits' texts, the RGB state and
    // the swatch.
    QCOMPARE(HslState(), hls);
    QCOMPARE(FieldTexts(), fields);
    QCOMPARE(RgbState(), fields);
    const QStringList rgb = fields.split(' ');
    QCOMPARE(SwatchColor(), QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()));
    // A pick on a canvas must not move keyboard focus into an edit.
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == picker.Window());
}

void TestPicks::typedValue_data()
{
    // field is the edit's control number, which the "click" step uses to reach it.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("hls");
    QTest::addColumn<QString>("afterTab");

    // The other two channels keep the start-up 127.
    QTest::newRow("red 300 is clamped") << int(RedEdit) << "300" << "255 127 127" << "0 191 255" << "255";
    // Until Tab, the channel takes the parsed value clamped to 0 to 255, and text that does not
    // parse, including none at all, gives 0.
    QTest::newRow("green emptied is 0") << int(GreenEdit) << "" << "127 0 127" << "212 63 255" << "0";
    QTest::newRow("blue abc is 0") << int(BlueEdit) << "abc" << "127 127 0" << "42 63 255" << "0";
    // A leading $ marks a hexadecimal value.
    QTest::newRow("blue $ff is 255") << int(BlueEdit) << "$ff" << "127 127 255" << "170 191 255" << "255";
    QTest::newRow("red -5 is 0") << int(RedEdit) << "-5" << "0 127 127" << "127 63 255" << "0";
    // 4294967305 is 2^32 + 9. A parse that wraps at 32 bits leaves 9, which the clamp then keeps.
    QTest::newRow("red 2^32 + 9 keeps the low bits") << int(RedEdit) << "4294967305" << "9 127 127" << "127 68 221"
                                                     << "9";
    QTest::newRow("green with leading blanks") << int(GreenEdit) << "  255" << "127 255 127" << "85 191 255" << "255";
}

void TestPicks::typedValue()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, rgb);
    QFETCH(QString, hls);
    QFETCH(QString, afterTab);

    PickerSession picker;
    QVERIFY(picker.IsActive());
    // Ctrl+A and Backspace empty the edit before typing, so the empty-text row leaves it empty.
    picker.Play({QStringLiteral("click %1").arg(field), "key ctrl+a", "key backspace", "type " + text});

    // The field keeps what was typed; the channel and the colour follow it.
    QCOMPARE(QString::fromStdString(GetControlText(field)), text);
    QCOMPARE(RgbState(), rgb);
    QCOMPARE(HslState(), hls);
    // StateColor is the state's colour, so the swatch must follow the typed channel at once,
    // before focus leaves.
    QCOMPARE(SwatchColor(), StateColor());
    // A value typed in one edit must not rewrite the other two.
    for (std::int32_t other : {RedEdit, GreenEdit, BlueEdit}) {
        if (other != field)
            QCOMPARE(QString::fromStdString(GetControlText(other)), QString("127"));
    }

    // Leaving the field rewrites it with the channel; the colour stays.
    picker.Play({"key tab"});
    // afterTab is the clamped channel written back as text.
    QCOMPARE(QString::fromStdString(GetControlText(field)), afterTab);
    QVERIFY(QApplication::focusWidget() != FindControl(field));
    QCOMPARE(HslState(), hls);
    // The controller must have handled exactly one FocusLost, and it must come from this edit.
    QCOMPARE(picker.TakeHandled().filter("FocusLost"), QStringList{QStringLiteral("%1 FocusLost").arg(field)});
}

void TestPicks::pickWhileEditingKeepsFocus()
{
    PickerSession picker;
    QVERIFY(picker.IsActive());
    // Ctrl+A selects the text, so typing replaces it and no Backspace is needed.
    picker.Play({"click 17", "key ctrl+a", "type 9"});
    QCOMPARE(FieldTexts(), QString("9 127 127"));
    // Drops the events handled so far, so the FocusLost check below sees only the pick's.
    picker.TakeHandled();

    // The typed 9 set lightness 68; a pick keeps it.
    QCOMPARE(HslState(), QString("127 68 221"));
    // The drag ends at row 1, so the pick is hue 0 and saturation 254.
    picker.Play({"field press L 0 0", "field move 0 1", "field release L 0 1"});

    QCOMPARE(HslState(), QString("0 68 254"));
    // The edits are rewritten with the picked colour even though one of them has focus.
    QCOMPARE(FieldTexts(), QString("136 0 0"));
    QCOMPARE(RgbState(), QString("136 0 0"));
    QCOMPARE(QApplication::focusWidget(), FindControl(RedEdit));
    // No FocusLost means the pick did not pull focus out of the edit.
    QCOMPARE(picker.TakeHandled().filter("FocusLost"), QStringList{});
    // Typing goes on in the same field, on top of the picked text.
    picker.Play({"key end", "type 0"});
    // End puts the caret after "136", so the typed 0 makes "1360", which the channel clamps to
    // 255.
    QCOMPARE(FieldTexts(), QString("1360 0 0"));
    QCOMPARE(RgbState(), QString("255 0 0"));
}

// centre is where the rows expect the crosshair in canvas pixels: one pixel in from the pick place
// and held within 1 to 255. tip is the pointer's row, 255 minus lightness, held within 5 to 250 so
// that the pointer's eleven rows stay on the bar.
void TestPicks::canvasPixels_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("tip");

    QTest::newRow("start-up") << QStringList{} << QPoint(1, 255) << 128;
    QTest::newRow("field top-left") << QStringList{"field click L 0 0"} << QPoint(1, 1) << 128;
    QTest::newRow("field middle") << QStringList{"field click L 128 127"} << QPoint(129, 128) << 128;
    QTest::newRow("field dragged past the far corner")
        << QStringList{"field press L 200 200", "field move 300 300", "field release L 300 300"} << QPoint(255, 255)
        << 128;
    QTest::newRow("bar top holds the tip at row 5") << QStringList{"field click L 60 20", "bar click L 10 0"}
                                                    << QPoint(61, 21) << 5;
    QTest::newRow("bar row 6") << QStringList{"field click L 60 20", "bar click L 10 6"} << QPoint(61, 21) << 6;
    QTest::newRow("bar row 249") << QStringList{"field click L 200 100", "bar click L 10 249"} << QPoint(201, 101)
                                 << 249;
    QTest::newRow("bar dragged below holds the tip at row 250")
        << QStringList{"field click L 200 100", "bar press L 10 200", "bar move 10 330", "bar release L 10 330"}
        << QPoint(201, 101) << 250;
}

void TestPicks::canvasPixels()
{
    QFETCH(QStringList, steps);
    QFETCH(QPoint, centre);
    QFETCH(int, tip);

    PickerSession picker;
    QVERIFY(picker.IsActive());
    picker.Play(steps);

    // Around the crosshair: its bars, the gap that shows the colour, and the plane.
    const QImage field = Shown(ColorField);
    QCOMPARE(field.size(), QSize(257, 257));
    // Scans a 23-pixel square, two pixels beyond the bars' reach, and skips places off the canvas
    // when the centre is near an edge.
    for (int y = centre.y() - 11; y <= centre.y() + 11; ++y) {
        for (int x = centre.x() - 11; x <= centre.x() + 11; ++x) {
            if (field.rect().contains(x, y) && field.pixel(x, y) != ExpectedFieldPixel(x, y, centre.x(), centre.y()))
                QFAIL(qPrintable(Where("field", x, y)));
        }
    }
    // The bar: every row of the strip's edges, its gradient and the pointer's columns.
    const QImage bar = Shown(LightnessBar);
    // The bar is 28 columns wide, so column 27, the pointer's back, is its last.
    QCOMPARE(bar.size(), QSize(28, 257));
    for (int y = 0; y < 257; ++y) {
        // Samples the strip's edge columns 0 and 19, three gradient columns, the gap columns 20
        // and 21, and every pointer column from 22 to 27.
        for (int x : {0, 1, 9, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}) {
            if (bar.pixel(x, y) != ExpectedBarPixel(x, y, tip))
                QFAIL(qPrintable(Where("bar", x, y)));
        }
    }
    // The swatch must match the state after whatever steps the row played.
    QCOMPARE(SwatchColor(), StateColor());
}

QTEST_MAIN(TestPicks)
#include "tst_picks.moc"
