/*
 * Checks that drawing the colour field or the lightness bar sets the NewSwatch control to the
 * current HSL colour. It also checks that the swatch is set before a canvas is shown, that it is
 * still set when no field image could be made, and that a canvas whose drawing cannot begin leaves
 * the swatch and both canvases as they were. A last check is that each canvas paints its Surface
 * buffer pixel for pixel. Every test starts from a cleared pickerState, an open window with its
 * controls and a fixed button-face colour, and cleanup undoes each of these, so no test sees
 * another's state.
 */
#include "button_face_testing.h"
#include "canvas_registry.h"
#include "canvas_registry_testing.h"
#include "color_model.h"
#include "control_numbers.h"
#include "drawing.h"
#include "drawing_testing.h"
#include "picker_types.h"
#include "render.h"
#include "run_picker_testing.h"

#include <QImage>
#include <QTest>
#include <QWidget>


using namespace palette;

namespace {

// Goes through the same HslToRgb as the code under test, so expected colours follow the colour
// model rather than hand-typed numbers.
PackedRgb Hsl(int hue, int lightness, int saturation)
{
    std::int32_t r, g, b;
    HslToRgb(float(hue), float(lightness), float(saturation), r, g, b);
    return PackRgb(r, g, b);
}

// Drops the alpha byte and repacks the three channels, so a grabbed pixel compares directly with a
// PackedRgb.
PackedRgb FromQColor(QRgb c)
{
    return PackRgb(qRed(c), qGreen(c), qBlue(c));
}

QImage Painted(std::int32_t control)
{
    // Grabs the control as it is painted now; converting to RGB32 gives every comparison one pixel
    // format whatever the backing store uses.
    return FindControl(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString Hex(PackedRgb c)
{
    // Zero-pads to six hex digits, so colours compare as strings and a failing QCOMPARE prints
    // something readable; PackRgb(127, 127, 127) gives "7f7f7f".
    return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0'));
}

// The swatch's one colour as 0xBBGGRR digits, or "mixed" when its painted pixels disagree.
QString SwatchColor()
{
    const QImage image = Painted(NewSwatch);
    // Every pixel must equal the top-left one; the first that differs returns "mixed", so a border
    // or gradient never passes as one colour.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return QStringLiteral("mixed");
        }
    }
    return Hex(FromQColor(first));
}

// Empty when the painted canvas shows its buffer exactly: 1:1, or at a
// higher device pixel ratio as whole blocks of one buffer pixel each.
QString PaintedDifference(std::int32_t control)
{
    const QImage image = Painted(control);
    const Surface* surface = CanvasSurface(control);
    if (!surface || surface->Width() == 0)
        return QStringLiteral("no buffer");
    // The integer ratio of painted width to buffer width; a 257-wide buffer painted 514 wide gives
    // 2.
    const int scale = image.width() / surface->Width();
    // The whole image must be exactly the buffer size times scale, so a fractional ratio, a
    // stretched height or a too-narrow image (scale 0) reports the painted size instead.
    if (scale < 1 || image.size() != QSize(surface->Width(), surface->Height()) * scale)
        return QStringLiteral("painted %1 x %2").arg(image.width()).arg(image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each painted pixel maps back to buffer pixel (x / scale, y / scale); at scale 2,
            // painted (3, 5) must match buffer (1, 2).
            if (FromQColor(image.pixel(x, y)) != surface->Pixel(x / scale, y / scale))
                return QStringLiteral("painted pixel (%1, %2) differs at scale %3").arg(x).arg(y).arg(scale);
        }
    }
    return {};
}

// Sets only the three HSL fields; fieldImage and the rest of pickerState stay as they are.
void SetState(int hue, int lightness, int saturation)
{
    pickerState.hue = hue;
    pickerState.lightness = lightness;
    pickerState.saturation = saturation;
}

} // namespace

class TestRenderWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void swatchFollowsEachPicture_data();
    void swatchFollowsEachPicture();
    void swatchIsSetBeforeThePictureIsShown();
    void swatchIsSetWithoutFieldImage();
    void canvasThatCannotBeDrawnLeavesTheSwatch();
    void canvasesPaintTheirBuffers_data();
    void canvasesPaintTheirBuffers();
};

void TestRenderWindow::init()
{
    // Clears colours and any image handle left by the previous test.
    pickerState = {};
    OpenPickerWindow();
    CreatePickerControls();
    // Waits until the window is exposed, so the controls are laid out and can be grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(PickerWindowWidget()));
    // Fixes the button-face colour so painted output does not depend on the platform theme.
    SetButtonFaceOverride(PackRgb(212, 208, 200));
}

void TestRenderWindow::cleanup()
{
    // Releases the image a test may have rendered before the next init's reset drops the handle.
    ReleaseImage(pickerState.fieldImage);
    pickerState.fieldImage = 0;
    // Removes injected drawing faults so later tests draw normally.
    SetDrawingFaults({});
    SetButtonFaceOverride(std::nullopt);
    ClosePickerWindow();
}

// Each row names the picture to draw (field true for the colour field, false for the lightness
// bar), an HSL state and the swatch colour expected after drawing it.
void TestRenderWindow::swatchFollowsEachPicture_data()
{
    QTest::addColumn<bool>("field");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<PackedRgb>("color");

    QTest::newRow("field, start-up grey") << true << 0 << 127 << 0 << PackRgb(127, 127, 127);
    QTest::newRow("bar, start-up grey") << false << 0 << 127 << 0 << PackRgb(127, 127, 127);
    QTest::newRow("field, red") << true << 0 << 128 << 255 << Hsl(0, 128, 255);
    QTest::newRow("bar, teal") << false << 128 << 100 << 128 << Hsl(128, 100, 128);
    // Lightness 0 gives black and 255 gives white whatever the hue and saturation, as these two
    // rows check.
    QTest::newRow("field, black") << true << 90 << 0 << 200 << PackRgb(0, 0, 0);
    QTest::newRow("bar, white") << false << 90 << 255 << 200 << PackRgb(255, 255, 255);
}

void TestRenderWindow::swatchFollowsEachPicture()
{
    QFETCH(bool, field);
    QFETCH(int, hue);
    QFETCH(int, lightness);
    QFETCH(int, saturation);
    QFETCH(PackedRgb, color);

    // The field image is rendered before the first DrawColorField, in the same order the other
    // tests use.
    RenderFieldImage();
    // A first colour unlike every row's, so a swatch left alone shows.
    SetState(43, 60, 255);
    DrawColorField();
    QCOMPARE(SwatchColor(), Hex(Hsl(43, 60, 255)));

    SetState(hue, lightness, saturation);
    // Draws only the picture the row names; the swatch must change from the first colour to the
    // row's colour either way.
    field ? DrawColorField() : DrawLightnessBar();
    QCOMPARE(SwatchColor(), Hex(color));
}

void TestRenderWindow::swatchIsSetBeforeThePictureIsShown()
{
    // Plain buffers stand in for the canvases so that showing can be watched.
    Surface field(257, 257, 0xFFFFFF);
    Surface bar(28, 257, 0xFFFFFF);
    QString atFieldShow, atBarShow;
    // Each callback runs when its canvas is shown and records the swatch at that moment, so the
    // comparisons below prove the swatch was set before the picture appeared.
    AttachCanvas(ColorField, &field, [&] { atFieldShow = SwatchColor(); });
    AttachCanvas(LightnessBar, &bar, [&] { atBarShow = SwatchColor(); });

    RenderFieldImage();
    SetState(200, 150, 100);
    DrawColorField();
    QCOMPARE(atFieldShow, Hex(Hsl(200, 150, 100)));
    SetState(20, 50, 240);
    DrawLightnessBar();
    QCOMPARE(atBarShow, Hex(Hsl(20, 50, 240)));

    // Both canvases are detached before field and bar, which live on this stack frame, are
    // destroyed.
    DetachCanvas(ColorField);
    DetachCanvas(LightnessBar);
}

void TestRenderWindow::swatchIsSetWithoutFieldImage()
{
    // With image creation failing, RenderFieldImage leaves fieldImage at 0, and DrawColorField
    // must still set the swatch.
    SetDrawingFaults({.createImage = true});
    RenderFieldImage();
    QCOMPARE(pickerState.fieldImage, 0);
    SetState(170, 127, 255);
    DrawColorField();
    QCOMPARE(SwatchColor(), Hex(Hsl(170, 127, 255)));
}

void TestRenderWindow::canvasThatCannotBeDrawnLeavesTheSwatch()
{
    RenderFieldImage();
    SetState(85, 127, 255);
    DrawColorField();
    DrawLightnessBar();
    const QImage field = Painted(ColorField);
    const QImage bar = Painted(LightnessBar);

    // With beginCanvas failing, neither draw may change anything: the swatch keeps the first
    // colour and each canvas grabs exactly as before.
    SetDrawingFaults({.beginCanvas = true});
    SetState(170, 60, 30);
    DrawColorField();
    DrawLightnessBar();

    QCOMPARE(SwatchColor(), Hex(Hsl(85, 127, 255)));
    QCOMPARE(Painted(ColorField), field);
    QCOMPARE(Painted(LightnessBar), bar);
}

void TestRenderWindow::canvasesPaintTheirBuffers_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<int>("saturation");

    // With drawn false the HSL columns are unused; the row checks the canvases as they are before
    // any drawing.
    QTest::newRow("white before the first drawing") << false << 0 << 0 << 0;
    QTest::newRow("start-up") << true << 0 << 127 << 0;
    QTest::newRow("hue 128, saturation 128") << true << 128 << 200 << 128;
}

void TestRenderWindow::canvasesPaintTheirBuffers()
{
    QFETCH(bool, drawn);
    QFETCH(int, hue);
    QFETCH(int, lightness);
    QFETCH(int, saturation);

    if (drawn) {
        RenderFieldImage();
        SetState(hue, lightness, saturation);
        DrawColorField();
        DrawLightnessBar();
    } else {
        // The buffer starts out white before anything is drawn.
        QCOMPARE(CanvasSurface(ColorField)->Pixel(128, 128), PackedRgb(0xFFFFFF));
    }
    for (const std::int32_t canvas : {std::int32_t(ColorField), std::int32_t(LightnessBar)}) {
        const QString difference = PaintedDifference(canvas);
        // The message names the canvas number together with the first difference found.
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("canvas %1: %2").arg(canvas).arg(difference)));
    }
}

// QTEST_MAIN creates the QApplication that widgets and grab need.
QTEST_MAIN(TestRenderWindow)
#include "tst_render_window.moc"
