// The window and its controls as created, and the text and colour
// operations on them.
#include "picker_fixture.h"

#include "canvas_registry_testing.h"
#include "control_numbers.h"
#include "control_registry.h"
#include "controls.h"
#include "drawing.h"
#include "pass_output.h"
#include "picker_window.h"
#include "platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTest>

using namespace palette;

namespace {

// What kind of control a widget is, told from what it is to Qt and whether a canvas buffer is attached.
QString KindOf(std::int32_t number, const QWidget* widget)
{
    // Qt widget classes are checked first. Anything else counts as a canvas when a surface is
    // attached to its number, and as a container otherwise, as PaletteBox is.
    if (qobject_cast<const QLineEdit*>(widget))
        return "edit";
    if (qobject_cast<const QLabel*>(widget))
        return "label";
    if (qobject_cast<const QGroupBox*>(widget))
        return "frame";
    if (qobject_cast<const QSlider*>(widget))
        return "track";
    if (qobject_cast<const QPushButton*>(widget))
        return "button";
    if (CanvasSurface(number))
        return "canvas";
    return "container";
}

// Returns empty for canvases, tracks and containers. This matches what GetControlText must report
// for them.
QString TextOf(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    return {};
}

// Counts the paint events that reach the widgets it watches.
class PaintCounter : public QObject {
public:
    // One count over all watched widgets. It is not split per widget.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false passes every paint on to the widget, so the counting leaves the drawing
        // unchanged.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Checks every pixel and stops at the first mismatch. A surface with no pixels gives true.
bool AllPixels(const Surface& surface, PackedRgb color)
{
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
        for (std::int32_t x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, y) != color)
                return false;
        }
    }
    return true;
}

} // namespace

class TestPickerWindow : public QObject {
    Q_OBJECT

private slots:
    void window();
    void centring_data();
    void centring();
    void controlTable_data();
    void controlTable();
    void everyNumberNamesOneControl();
    void canvasesStartWhite();
    void canvasShowsItsDrawing_data();
    void canvasShowsItsDrawing();
    void trackBarsAndButtons();
    void textRoundTrip_data();
    void textRoundTrip();
    void textOfControlsWithoutText();
    void setControlTextRaisesNothing();
    void labelBackColor();
    void unknownNumbersAreIgnored();
    void recreatingANumberDropsTheOldControl();
};

// Equal minimum and maximum sizes make the window fixed. It fills its background with the
// application's Button colour.
void TestPickerWindow::window()
{
    PickerFixture picker;
    QVERIFY(picker.IsOpen());
    QWidget* window = picker.Window();
    QCOMPARE(window->windowTitle(), QString("Color Palette"));
    QCOMPARE(window->size(), QSize(501, 355));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->autoFillBackground());
    QCOMPARE(window->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // Centred by its outer size, frame included.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = window->frameGeometry();
    // The frame must add to the size. Otherwise the centring below would not tell outer size from
    // client size.
    QVERIFY(outer.size() != window->size());
    // Integer halves, so an odd leftover rounds down.
    QCOMPARE(outer.left() - screen.left(), (screen.width() - outer.width()) / 2);
    QCOMPARE(outer.top() - screen.top(), (screen.height() - outer.height()) / 2);
}

void TestPickerWindow::centring_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");

    // Worked example: (1280 − 503) / 2 = 388 and (1024 − 376) / 2 = 324. On a screen at (1920,
    // 100), the same halves give (2308, 424).
    QTest::newRow("halves round down") << QRect(0, 0, 1280, 1024) << QSize(503, 376) << QPoint(388, 324);
    QTest::newRow("even") << QRect(0, 0, 1920, 1080) << QSize(520, 380) << QPoint(700, 350);
    QTest::newRow("screen not at origin") << QRect(1920, 100, 1280, 1024) << QSize(503, 376) << QPoint(2308, 424);
    // The gap is negative here, 400 − 503, and the result is 0. So a window larger than the screen
    // is placed at the screen's left or top edge, each axis on its own: (600 − 376) / 2 = 112.
    QTest::newRow("wider than screen") << QRect(0, 0, 400, 600) << QSize(503, 376) << QPoint(0, 112);
    QTest::newRow("taller than screen") << QRect(0, 0, 800, 300) << QSize(503, 376) << QPoint(148, 0);
    QTest::newRow("exactly the screen") << QRect(0, 0, 503, 376) << QSize(503, 376) << QPoint(0, 0);
}

void TestPickerWindow::centring()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(PickerWindow::CentredPosition(screen, outer), expected);
}

// One row per control: number, kind, parent, geometry and starting text. The kind is as KindOf
// tells it, and the parent is either the window or PaletteBox.
void TestPickerWindow::controlTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, int number, const char* kind, const char* parent, QRect rect,
                         const char* text) {
        QTest::newRow(name) << number << QString(kind) << QString(parent) << rect << QString(text);
    };
    row("ColorField", 0, "canvas", "window", {5, 15, 257, 257}, "");
    row("LightnessBar", 1, "canvas", "window", {275, 15, 28, 257}, "");
    row("NewSwatch", 16, "label", "window", {415, 60, 70, 35}, "");
    row("PreviewFrame", 11, "frame", "window", {320, 9, 175, 95}, "Preview");
    row("CurrentSwatch", 15, "canvas", "window", {415, 25, 70, 35}, "");
    row("CurrentLabel", 2, "label", "window", {330, 40, 75, 15}, "current Color:");
    row("NewLabel", 3, "label", "window", {330, 75, 75, 15}, "new Color:");
    row("SettingsFrame", 12, "frame", "window", {320, 105, 175, 160}, "Color Settings");
    row("RedLabel", 4, "label", "window", {330, 130, 15, 20}, "R");
    row("RedEdit", 17, "edit", "window", {350, 125, 40, 25}, "");
    row("GreenEdit", 18, "edit", "window", {350, 160, 40, 25}, "");
    row("GreenLabel", 5, "label", "window", {330, 165, 15, 20}, "G");
    row("BlueLabel", 6, "label", "window", {330, 200, 15, 20}, "B");
    row("BlueEdit", 19, "edit", "window", {350, 195, 40, 25}, "");
    row("AlphaLabel", 7, "label", "window", {330, 235, 15, 20}, "A");
    row("AlphaEdit", 20, "edit", "window", {350, 230, 40, 25}, "1.0");
    row("HueLabel", 8, "label", "window", {425, 130, 15, 20}, "H");
    row("SaturationLabel", 9, "label", "window", {425, 165, 15, 20}, "S");
    row("LightnessLabel", 10, "label", "window", {425, 200, 15, 20}, "L");
    row("RedTrack", 24, "track", "window", {390, 125, 20, 25}, "");
    row("GreenTrack", 25, "track", "window", {390, 160, 20, 25}, "");
    row("BlueTrack", 26, "track", "window", {390, 195, 20, 25}, "");
    row("HueEdit", 21, "edit", "window", {445, 125, 40, 25}, "100");
    row("SaturationEdit", 22, "edit", "window", {445, 160, 40, 25}, "100");
    row("LightnessEdit", 23, "edit", "window", {445, 195, 40, 25}, "100");
    row("OkButton", 27, "button", "window", {425, 295, 70, 45}, "OK");
    row("CancelButton", 28, "button", "window", {325, 295, 70, 45}, "Cancel");
    row("PaletteBox", 29, "container", "window", {10, 280, 250, 60}, "");
    // The sixteen swatches 30 to 45 sit inside PaletteBox in two rows of eight on a 30-pixel
    // pitch. For example, i = 9 is number 39 at x = 10 + 30 × 1 = 40, y = 40.
    for (int i = 0; i < 16; ++i) {
        const QByteArray name = "PaletteSwatch " + QByteArray::number(30 + i);
        row(name.constData(), 30 + i, "canvas", "PaletteBox", {10 + 30 * (i % 8), i < 8 ? 10 : 40, 20, 20}, "");
    }
}

void TestPickerWindow::controlTable()
{
    QFETCH(int, number);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, text);

    PickerFixture picker;
    QWidget* control = picker.Control(number);
    QVERIFY(control);
    QCOMPARE(KindOf(number, control), kind);
    // "window" rows expect the top-level window as parent. All others expect PaletteBox.
    QCOMPARE(control->parentWidget(), parent == "window" ? picker.Window() : picker.Control(PaletteBox));
    QCOMPARE(control->geometry(), rect);
    QVERIFY(control->isVisible());
    QCOMPARE(TextOf(control), text);
    // The text read through the control numbers must match what the Qt widget shows.
    QCOMPARE(QString::fromStdString(GetControlText(number)), text);
    // Only edits, tracks and buttons take the focus, and they take it as StrongFocus. Canvases,
    // labels, frames and the container get NoFocus. This is what lets canvas clicks keep the
    // focus.
    const bool takesFocus = kind == "edit" || kind == "track" || kind == "button";
    QCOMPARE(control->focusPolicy(), takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    // What the user sees; a field may lay its digits out by another strategy.
    const QFont font = control->font();
    const QFont application = QApplication::font();
    QCOMPARE(font.family(), application.family());
    QCOMPARE(font.pointSizeF(), application.pointSizeF());
    QCOMPARE(font.pixelSize(), application.pixelSize());
    QCOMPARE(font.weight(), application.weight());
    QCOMPARE(font.style(), application.style());
}

void TestPickerWindow::everyNumberNamesOneControl()
{
    PickerFixture picker;
    QSet<QWidget*> controls;
    // The range runs past both ends. Numbers 0 to 45 without 13 and 14 give 44 controls. A set of
    // exactly 44 widgets then proves that no two numbers share one.
    for (std::int32_t number = -2; number < 50; ++number) {
        QWidget* control = picker.Control(number);
        const bool used = number >= 0 && number <= 45 && number != 13 && number != 14;
        QCOMPARE(control != nullptr, used);
        if (control)
            controls.insert(control);
    }
    QCOMPARE(controls.size(), 44);
}

void TestPickerWindow::canvasesStartWhite()
{
    PickerFixture picker;
    // First, last and neighbouring canvases: 37 and 38 are the end of the first swatch row and the
    // start of the second.
    const std::int32_t canvases[] = {ColorField, LightnessBar, CurrentSwatch, 30, 37, 38, 45};
    for (std::int32_t number : canvases) {
        QWidget* canvas = picker.Control(number);
        const Surface* surface = CanvasSurface(number);
        QVERIFY(surface);
        // The surface matches the widget size, one surface pixel per widget pixel.
        QCOMPARE(QSize(surface->Width(), surface->Height()), canvas->size());
        QVERIFY(AllPixels(*surface, 0xFFFFFF));
        // The grab's centre is white, so the widget shows its surface.
        QCOMPARE(canvas->grab().toImage().pixel(canvas->width() / 2, canvas->height() / 2), qRgb(255, 255, 255));
        QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(canvas->hasMouseTracking());
    }
}

namespace {

// Qt alone, but showing once per pass where asked.
class PassEndPlatform : public Platform {
public:
    // Only OneShowPerPass is overridden. Everything else is the base Platform's.
    explicit PassEndPlatform(bool oneShowPerPass)
        : m_oneShowPerPass(oneShowPerPass)
    {
    }
    bool OneShowPerPass() const override { return m_oneShowPerPass; }

private:
    bool m_oneShowPerPass;
};

} // namespace

void TestPickerWindow::canvasShowsItsDrawing_data()
{
    QTest::addColumn<bool>("oneShowPerPass");
    // Paints of the field and the bar after each block and after the pass.
    QTest::addColumn<QList<int>>("paints");
    // Without one show per pass, the field has painted once after its block and the bar once after
    // its own, giving 1 and then 2. EndPass adds nothing. With one show per pass, nothing paints
    // until EndPass, which then paints both.
    QTest::newRow("each block at its end") << false << QList<int>{1, 2, 2};
    QTest::newRow("all blocks at the pass end") << true << QList<int>{0, 0, 2};
}

void TestPickerWindow::canvasShowsItsDrawing()
{
    QFETCH(bool, oneShowPerPass);
    QFETCH(QList<int>, paints);
    PassEndPlatform platform(oneShowPerPass);
    // The platform is set before the fixture is built. The scope guard resets it even when a
    // QCOMPARE returns early. Being declared after the platform, the guard runs before the
    // platform is destroyed.
    SetCurrentPlatform(&platform);
    const auto qtAlone = qScopeGuard([] { SetCurrentPlatform(nullptr); });
    PickerFixture picker;
    // Ends a pass before the counter is installed, so paints left over from creation are not
    // counted.
    EndPass();
    PaintCounter counter;
    picker.Control(ColorField)->installEventFilter(&counter);
    picker.Control(LightnessBar)->installEventFilter(&counter);

    QList<int> seen;
    for (std::int32_t canvas : {ColorField, LightnessBar}) {
        QVERIFY(BeginDrawCanvas(canvas) != 0);
        // Pixel (3, 4), checked below, lies one pixel in from the rectangle's corner (2, 3).
        FillRect(2, 3, 4, 5, PackRgb(10, 20, 30));
        EndDraw();
        seen << counter.paints;
    }
    EndPass();
    seen << counter.paints;
    QCOMPARE(seen, paints);
    // The bar is drawn last. Its colour in the grab shows that the drawing reached the screen.
    QCOMPARE(picker.Control(LightnessBar)->grab().toImage().pixel(3, 4), qRgb(10, 20, 30));
}

// The tracks are vertical, run from 0 to 100 and start at 0 without ticks. Neither button is
// default or auto-default, so Return presses neither.
void TestPickerWindow::trackBarsAndButtons()
{
    PickerFixture picker;
    for (std::int32_t number : {RedTrack, GreenTrack, BlueTrack}) {
        auto* track = qobject_cast<QSlider*>(picker.Control(number));
        QVERIFY(track);
        QCOMPARE(track->orientation(), Qt::Vertical);
        QCOMPARE(track->minimum(), 0);
        QCOMPARE(track->maximum(), 100);
        QCOMPARE(track->value(), 0);
        QCOMPARE(track->tickPosition(), QSlider::NoTicks);
        QVERIFY(!track->invertedAppearance()); // 0 at the bottom
    }
    for (std::int32_t number : {OkButton, CancelButton}) {
        auto* button = qobject_cast<QPushButton*>(picker.Control(number));
        QVERIFY(button);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestPickerWindow::textRoundTrip_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("edit") << int(RedEdit) << QByteArray("255") << QByteArray("255");
    QTest::newRow("edit emptied") << int(AlphaEdit) << QByteArray("") << QByteArray("");
    QTest::newRow("edit UTF-8") << int(GreenEdit) << QByteArray("gr\xC3\xBCn \xE2\x82\xAC") << QByteArray("gr\xC3\xBCn \xE2\x82\xAC");
    // The literal is split so that \0 and 34 do not read as the one octal escape \034. With the
    // explicit size of 5, the text holds a real NUL, and only "12" must come back.
    QTest::newRow("edit ends at NUL") << int(BlueEdit) << QByteArray("12\0" "34", 5) << QByteArray("12");
    QTest::newRow("label") << int(CurrentLabel) << QByteArray("now") << QByteArray("now");
    QTest::newRow("frame") << int(PreviewFrame) << QByteArray("Before") << QByteArray("Before");
    QTest::newRow("button") << int(OkButton) << QByteArray("Yes") << QByteArray("Yes");
}

void TestPickerWindow::textRoundTrip()
{
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    PickerFixture picker;
    // The explicit size passes any embedded NUL through. The cut at the NUL happens inside
    // SetControlText and GetControlText.
    SetControlText(number, std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(QByteArray::fromStdString(GetControlText(number)), expected);
    // The widget shows the text decoded from UTF-8.
    QCOMPARE(TextOf(picker.Control(number)), QString::fromUtf8(expected));
}

void TestPickerWindow::textOfControlsWithoutText()
{
    PickerFixture picker;
    // A canvas, a track, the container and a swatch have no text. Setting text on them is ignored,
    // and reading gives empty.
    for (std::int32_t number : {ColorField, RedTrack, PaletteBox, FirstPaletteSwatch}) {
        SetControlText(number, "text");
        QCOMPARE(GetControlText(number), std::string());
    }
}

void TestPickerWindow::setControlTextRaisesNothing()
{
    PickerFixture picker;
    // SetControlText is called while an edit has the focus, as during typing. None of the calls
    // may queue an event, although typing into the edit does.
    QTest::keyClick(picker.Window(), Qt::Key_Tab); // RedEdit has the focus, as while the user types
    TakeEvents();
    for (std::int32_t number : {RedEdit, GreenEdit, BlueEdit, NewLabel, SettingsFrame, CancelButton})
        SetControlText(number, "42");
    QCOMPARE(TakeEvents(), QStringList());
}

void TestPickerWindow::labelBackColor()
{
    PickerFixture picker;
    QWidget* swatch = picker.Control(NewSwatch);
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    // Before any colour is set, the swatch shows the Button colour of the application palette.
    QCOMPARE(swatch->grab().toImage().pixel(1, 1), face);

    SetLabelBackColor(NewSwatch, PackRgb(0x12, 0x34, 0x56));
    const QImage colored = swatch->grab().toImage();
    // Opposite corners of the 70 × 35 swatch, (0, 0) and (69, 34). So the whole area is tinted,
    // not just an inner part.
    QCOMPARE(colored.pixel(0, 0), qRgb(0x12, 0x34, 0x56));
    QCOMPARE(colored.pixel(69, 34), qRgb(0x12, 0x34, 0x56));

    // As the window shows it: the frame around the swatch does not tint it.
    const QPoint centre = swatch->geometry().center();
    QCOMPARE(picker.Window()->grab().toImage().pixel(centre), qRgb(0x12, 0x34, 0x56));

    // Behind a text as well.
    SetLabelBackColor(CurrentLabel, PackRgb(255, 0, 0));
    // Pixel (74, 0) is the top-right corner of the 75 × 15 label, outside the text, and it still
    // shows the colour.
    QCOMPARE(picker.Control(CurrentLabel)->grab().toImage().pixel(74, 0), qRgb(255, 0, 0));

    // Not a label: nothing changes.
    SetLabelBackColor(ColorField, PackRgb(255, 0, 0));
    // ColorField is not a label. Its surface stays all white.
    QVERIFY(AllPixels(*CanvasSurface(ColorField), 0xFFFFFF));
}

void TestPickerWindow::unknownNumbersAreIgnored()
{
    PickerFixture picker;
    // Numbers below 0, the gaps 13 and 14, and numbers past 45 have no control. Every call on them
    // does nothing, returns empty text and queues no event.
    for (std::int32_t number : {-1, 13, 14, 46, 1000}) {
        SetControlText(number, "x");
        SetLabelBackColor(number, 0);
        QCOMPARE(GetControlText(number), std::string());
    }
    QCOMPARE(TakeEvents(), QStringList());
}

// Typing "7" queues events. Recreating number 17 as a label must delete the old edit, which the
// QPointer then shows as null. It must also drop the events the old edit queued, so no queued
// event starts with "17 ".
void TestPickerWindow::recreatingANumberDropsTheOldControl()
{
    PickerFixture picker;
    QPointer<QWidget> old = picker.Control(RedEdit);
    old->setFocus();
    QTest::keyClicks(old, "7");
    QVERIFY(!TakeEvents().isEmpty());
    QTest::keyClicks(old, "8"); // queued, never taken

    // Fields in order: number, kind, x, y, width, height, text. The geometry check below reads
    // them back as (1, 2, 30, 40).
    const ControlRow replacement{RedEdit, ControlKind::Label, 1, 2, 30, 40, "new"};
    QWidget* created = CreateControl(replacement, picker.Window());
    QVERIFY(old.isNull());
    QCOMPARE(picker.Control(RedEdit), created);
    QCOMPARE(GetControlText(RedEdit), std::string("new"));
    QCOMPARE(created->geometry(), QRect(1, 2, 30, 40));
    QVERIFY(!TakeEvents().join(',').contains(QString::number(RedEdit) + ' '));
}

QTEST_MAIN(TestPickerWindow)
#include "tst_picker_window.moc"
