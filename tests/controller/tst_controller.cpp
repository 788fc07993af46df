/*
 * Tests the controller entry points InitPickerViews and HandleControlEvent, and the operations
 * HandleControlEvent dispatches to, against the recording fake. Each test compares the exact
 * sequence of recorded calls, the stored field texts and every PickerState field. init clears
 * pickerState and the recorder before each run, and StartFromDistinctState sets values that any
 * handler would visibly overwrite. The dispatch test sends each event through HandleControlEvent,
 * then replays the expected operation directly from an identical start and requires identical
 * traces. The remaining tests pin down the numbers each operation produces, including clamped
 * coordinates, wrapped typed numbers and texts that stay unwritten while typing.
 */
#include "recording_fake.h"

#include "color_model.h"
#include "control_numbers.h"
#include "controller.h"
#include "event_names.h"
#include "picker_types.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>

using namespace palette;
using fake::recorder;

namespace {

// Bits of ControlEvent's buttons mask, combined with | in the dispatch rows.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

// Every field, so a comparison shows which one changed.
QString Describe(const PickerState& s)
{
    return QStringLiteral("hue %1 lightness %2 saturation %3 red %4 green %5 blue %6 image %7")
        .arg(s.hue).arg(s.lightness).arg(s.saturation).arg(s.red).arg(s.green).arg(s.blue).arg(s.fieldImage);
}

// Builds the same line that RecordDrawing writes, so expected draws can be written from plain
// numbers.
QString Drawing(const char* name, int hue, int lightness, int saturation)
{
    return QStringLiteral("%1 %2 %3 %4").arg(name).arg(hue).arg(lightness).arg(saturation);
}

// The expected tail of a pick: red, green and blue are written to controls 17, 18 and 19, then the
// three texts are read back in the same order. The same numbers stand for RedEdit, GreenEdit and
// BlueEdit in focusLostAfterStartUpOrPickKeepsTheText.
QStringList WritesAndReadBack(int red, int green, int blue)
{
    return {
        QStringLiteral("Set 17 %1").arg(red), QStringLiteral("Set 18 %1").arg(green),
        QStringLiteral("Set 19 %1").arg(blue), "Get 17", "Get 18", "Get 19",
    };
}

QStringList FieldTexts()
{
    // std::map::operator[] inserts an empty text for an edit that was never set, so calling this
    // can add entries to recorder.texts.
    return {QString::fromStdString(recorder.texts[RedEdit]), QString::fromStdString(recorder.texts[GreenEdit]),
            QString::fromStdString(recorder.texts[BlueEdit])};
}

// A state in which every handler leaves a visible trace: the channels differ
// from the texts and from the colour that the HSL state gives.
void StartFromDistinctState()
{
    pickerState = {};
    pickerState.hue = 10;
    pickerState.lightness = 100;
    pickerState.saturation = 200;
    // Channels 1, 2, 3 differ from the texts 40, 50, 60, so a handler that reads a text into a
    // channel or writes a channel back shows up in the comparison.
    pickerState.red = 1;
    pickerState.green = 2;
    pickerState.blue = 3;
    // fieldImage 7 stays put unless something assigns it, which the fake RenderFieldImage never
    // does.
    pickerState.fieldImage = 7;
    recorder = {};
    // Hue and alpha texts are stored too, so a write to those edits would change a text that the
    // dispatch test compares.
    recorder.texts = {{RedEdit, "40"}, {GreenEdit, "50"}, {BlueEdit, "60"}, {HueEdit, "100"}, {AlphaEdit, "9"}};
}

struct ControlName { std::int32_t number; const char* name; };
// Lists every named control plus numbers with no name: both int extremes, -1, the gaps 13 and 14,
// the swatch numbers 30 to 45 and 46 after them. Dispatch is thus checked for any control number,
// not only the ones it handles.
const ControlName controlNames[] = {
    {INT_MIN, "INT_MIN"}, {-1, "-1"},
    {ColorField, "ColorField"}, {LightnessBar, "LightnessBar"}, {CurrentLabel, "CurrentLabel"},
    {NewLabel, "NewLabel"}, {RedLabel, "RedLabel"}, {GreenLabel, "GreenLabel"}, {BlueLabel, "BlueLabel"},
    {AlphaLabel, "AlphaLabel"}, {HueLabel, "HueLabel"}, {SaturationLabel, "SaturationLabel"},
    {LightnessLabel, "LightnessLabel"}, {PreviewFrame, "PreviewFrame"}, {SettingsFrame, "SettingsFrame"},
    {13, "unused 13"}, {14, "unused 14"},
    {CurrentSwatch, "CurrentSwatch"}, {NewSwatch, "NewSwatch"}, {RedEdit, "RedEdit"}, {GreenEdit, "GreenEdit"},
    {BlueEdit, "BlueEdit"}, {AlphaEdit, "AlphaEdit"}, {HueEdit, "HueEdit"}, {SaturationEdit, "SaturationEdit"},
    {LightnessEdit, "LightnessEdit"}, {RedTrack, "RedTrack"}, {GreenTrack, "GreenTrack"}, {BlueTrack, "BlueTrack"},
    {OkButton, "OkButton"}, {CancelButton, "CancelButton"}, {PaletteBox, "PaletteBox"},
    {30, "PaletteSwatch 30"}, {31, "PaletteSwatch 31"}, {32, "PaletteSwatch 32"}, {33, "PaletteSwatch 33"},
    {34, "PaletteSwatch 34"}, {35, "PaletteSwatch 35"}, {36, "PaletteSwatch 36"}, {37, "PaletteSwatch 37"},
    {38, "PaletteSwatch 38"}, {39, "PaletteSwatch 39"}, {40, "PaletteSwatch 40"}, {41, "PaletteSwatch 41"},
    {42, "PaletteSwatch 42"}, {43, "PaletteSwatch 43"}, {44, "PaletteSwatch 44"}, {45, "PaletteSwatch 45"},
    {46, "past the last 46"}, {INT_MAX, "INT_MAX"},
};

using Operation = std::function<void(const ControlEvent&)>;
// Calls each operation directly, taking from the event only what it uses: x and y for PickInField,
// y for PickOnBar, and the control number for the two text operations.
const std::map<QString, Operation> operations = {
    {"PickInField", [](const ControlEvent& e) { PickInField(e.x, e.y); }},
    {"PickOnBar", [](const ControlEvent& e) { PickOnBar(e.y); }},
    {"RgbFieldChanged", [](const ControlEvent& e) { RgbFieldChanged(e.control); }},
    {"RgbFieldLeft", [](const ControlEvent& e) { RgbFieldLeft(e.control); }},
};

} // namespace

class TestController : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this before every test function and before each of its data rows, so no row sees
    // state left by another.
    void init();

    void startUp();
    void dispatch_data();
    void dispatch();
    void pickInField_data();
    void pickInField();
    void pickOnBar_data();
    void pickOnBar();
    void typedValue_data();
    void typedValue();
    void focusLostWritesTheStoredChannel_data();
    void focusLostWritesTheStoredChannel();
    void focusLostAfterStartUpOrPickKeepsTheText_data();
    void focusLostAfterStartUpOrPickKeepsTheText();
    void pickAfterTypingRewritesAllThreeFields();
    void movePicksWhereverThePressBegan();
};

void TestController::init()
{
    pickerState = {};
    recorder = {};
}

void TestController::startUp()
{
    // What the window layer sets before it calls the hook.
    pickerState.lightness = 127;

    // With hue and saturation at 0, lightness 127 is the gray 127, 127, 127. The image is rendered
    // first, then the field and bar are drawn, then the fields are written and read back.
    InitPickerViews();

    const QStringList expected = QStringList{
        "RenderFieldImage", Drawing("DrawColorField", 0, 127, 0), Drawing("DrawLightnessBar", 0, 127, 0),
    } + WritesAndReadBack(127, 127, 127);
    QCOMPARE(recorder.calls, expected);
    QCOMPARE(FieldTexts(), QStringList({"127", "127", "127"}));
    PickerState state;
    state.lightness = 127;
    state.red = state.green = state.blue = 127;
    // fieldImage keeps its default because the fake RenderFieldImage only records the call.
    QCOMPARE(Describe(pickerState), Describe(state));
}

// Each event either runs exactly one operation with the event's arguments or
// does nothing at all; the operations themselves are checked below.
void TestController::dispatch_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("operation");

    using enum ControlEventKind;
    struct Row { const char* name; std::int32_t control; ControlEventKind kind; int buttons; const char* operation; };
    // The rows pin the dispatch rule. A press on the field or bar picks whatever the mask holds. A
    // move picks only when the left bit is set, whatever other bits are set. A text change or
    // focus loss on the three RGB edits runs its operation regardless of the mask.
    const Row rows[] = {
        {"field press", ColorField, LeftButtonDown, LeftButton, "PickInField"},
        {"field press, no button in the mask", ColorField, LeftButtonDown, 0, "PickInField"},
        {"field press, right in the mask", ColorField, LeftButtonDown, RightButton, "PickInField"},
        {"field move, left", ColorField, MouseMove, LeftButton, "PickInField"},
        {"field move, left and right", ColorField, MouseMove, LeftButton | RightButton, "PickInField"},
        {"field move, left and middle", ColorField, MouseMove, LeftButton | MiddleButton, "PickInField"},
        {"field move, all three", ColorField, MouseMove, LeftButton | RightButton | MiddleButton, "PickInField"},
        {"field move, no button", ColorField, MouseMove, 0, ""},
        {"field move, right only", ColorField, MouseMove, RightButton, ""},
        {"field move, middle only", ColorField, MouseMove, MiddleButton, ""},
        {"field move, right and middle", ColorField, MouseMove, RightButton | MiddleButton, ""},
        {"bar press", LightnessBar, LeftButtonDown, LeftButton, "PickOnBar"},
        {"bar press, no button in the mask", LightnessBar, LeftButtonDown, 0, "PickOnBar"},
        {"bar press, middle in the mask", LightnessBar, LeftButtonDown, MiddleButton, "PickOnBar"},
        {"bar move, left", LightnessBar, MouseMove, LeftButton, "PickOnBar"},
        {"bar move, left and right", LightnessBar, MouseMove, LeftButton | RightButton, "PickOnBar"},
        {"bar move, no button", LightnessBar, MouseMove, 0, ""},
        {"bar move, right only", LightnessBar, MouseMove, RightButton, ""},
        {"bar move, middle only", LightnessBar, MouseMove, MiddleButton, ""},
        {"bar move, right and middle", LightnessBar, MouseMove, RightButton | MiddleButton, ""},
        {"red text change", RedEdit, TextChange, 0, "RgbFieldChanged"},
        {"green text change", GreenEdit, TextChange, 0, "RgbFieldChanged"},
        {"blue text change", BlueEdit, TextChange, 0, "RgbFieldChanged"},
        {"red focus lost", RedEdit, FocusLost, 0, "RgbFieldLeft"},
        {"green focus lost", GreenEdit, FocusLost, 0, "RgbFieldLeft"},
        {"blue focus lost", BlueEdit, FocusLost, 0, "RgbFieldLeft"},
        {"text change with a stray button mask", GreenEdit, TextChange, LeftButton, "RgbFieldChanged"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.control) << int(r.kind) << r.buttons << QString(r.operation);

    // Every other pair, with the left button held, must stay inert.
    for (const ControlName& control : controlNames) {
        for (const ControlEventKind kind : AllControlEventKinds) {
            // True when a listed row already covers this control and event kind.
            const auto acts = [&](const Row& r) { return r.control == control.number && r.kind == kind; };
            // Pairs already listed are skipped, so each pair appears once, with its own
            // expectation.
            if (std::any_of(std::begin(rows), std::end(rows), acts))
                continue;
            // The left button is held so that a move on a control that picked would show, yet the
            // row expects no operation at all.
            QTest::addRow("%s %s", control.name, ToString(kind))
                << int(control.number) << int(kind) << LeftButton << QString();
        }
    }
}

void TestController::dispatch()
{
    QFETCH(int, control);
    QFETCH(int, kind);
    QFETCH(int, buttons);
    QFETCH(QString, operation);
    // x 30 and y 40 are fixed for every row; only the pick operations read them.
    const ControlEvent event{control, ControlEventKind(kind), 30, 40, buttons};

    StartFromDistinctState();
    const QString stateBefore = Describe(pickerState);
    const auto textsBefore = recorder.texts;
    HandleControlEvent(event);
    const QStringList calls = recorder.calls;
    const QString state = Describe(pickerState);
    const auto texts = recorder.texts;

    // An inert event must record no call and change neither the state nor any stored text.
    if (operation.isEmpty()) {
        QCOMPARE(calls, QStringList());
        QCOMPARE(state, stateBefore);
        QVERIFY(texts == textsBefore);
        return;
    }
    // Resets to the same start so the direct call sees exactly what HandleControlEvent saw.
    StartFromDistinctState();
    operations.at(operation)(event);
    // Keeps two empty traces from matching when the replayed operation did nothing.
    QVERIFY(!recorder.calls.isEmpty());
    QCOMPARE(calls, recorder.calls);
    QCOMPARE(state, Describe(pickerState));
    QVERIFY(texts == recorder.texts);
}

void TestController::pickInField_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<QStringList>("rgb");

    struct Row { const char* name; int x, y, lightness, hue, saturation; const char* r; const char* g; const char* b; };
    // x gives the hue and y gives 255 minus the saturation, each clamped to 0..255, while
    // lightness is kept. For example, y 1 gives saturation 254, y 300 gives 0, x -40 gives hue 0
    // and x 256 gives 255. At lightness 127, full saturation tops out at 254, as in the top-left
    // row's 254, 0, 0.
    const Row rows[] = {
        {"top-left pixel", 0, 0, 127, 0, 255, "254", "0", "0"},
        {"row 1 is 254, not 255", 0, 1, 127, 0, 254, "254", "0", "0"},
        {"bottom row is 0, not 1", 0, 255, 127, 0, 0, "127", "127", "127"},
        {"top-right pixel", 255, 0, 127, 255, 255, "254", "0", "0"},
        {"bottom-right pixel", 255, 255, 127, 255, 0, "127", "127", "127"},
        {"left of and below the field", -40, 300, 127, 0, 0, "127", "127", "127"},
        {"just past bottom-right", 256, 256, 127, 255, 0, "127", "127", "127"},
        {"above and left", -1, -1, 127, 0, 255, "254", "0", "0"},
        {"extreme left and bottom", INT_MIN, INT_MAX, 127, 0, 0, "127", "127", "127"},
        {"extreme right and top", INT_MAX, INT_MIN, 127, 255, 255, "254", "0", "0"},
        {"green", 85, 0, 127, 85, 255, "0", "254", "0"},
        {"half saturation", 128, 127, 127, 128, 128, "63", "189", "191"},
        {"orange at mid lightness", 30, 40, 127, 30, 215, "234", "171", "20"},
        {"lightness kept: dark", 200, 55, 64, 200, 200, "85", "14", "114"},
        {"lightness kept: white", 100, 50, 255, 100, 205, "255", "255", "255"},
        {"lightness kept: black", 100, 50, 0, 100, 205, "0", "0", "0"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.x << r.y << r.lightness << r.hue << r.saturation
                              << QStringList{r.r, r.g, r.b};
}

void TestController::pickInField()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, lightness);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(QStringList, rgb);
    StartFromDistinctState();
    // Set after StartFromDistinctState so each row picks at its own lightness, which the pick must
    // keep.
    pickerState.lightness = lightness;

    PickInField(x, y);

    const QStringList expected = QStringList{
        Drawing("DrawColorField", hue, lightness, saturation), Drawing("DrawLightnessBar", hue, lightness, saturation),
    } + WritesAndReadBack(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    QCOMPARE(recorder.calls, expected);
    QCOMPARE(FieldTexts(), rgb);
    PickerState state = pickerState;
    state.hue = hue;
    state.lightness = lightness;
    state.saturation = saturation;
    state.red = rgb[0].toInt();
    state.green = rgb[1].toInt();
    state.blue = rgb[2].toInt();
    // A field pick neither renders the image nor changes fieldImage; the expected calls hold no
    // RenderFieldImage either.
    state.fieldImage = 7;
    QCOMPARE(Describe(pickerState), Describe(state));
}

void TestController::pickOnBar_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("lightness");
    QTest::addColumn<QStringList>("rgb");

    struct Row { const char* name; int y, hue, saturation, lightness; const char* r; const char* g; const char* b; };
    // The bar gives lightness 255 minus y, clamped to 0..255: y 55 gives 200, y 128 gives 127, y
    // 215 gives 40. Any y above the bar gives 255 and any below gives 0.
    const Row rows[] = {
        {"top row is white", 0, 30, 215, 255, "255", "255", "255"},
        {"top row is white at any hue", 0, 200, 0, 255, "255", "255", "255"},
        {"row 1 is 254, not 255", 1, 0, 0, 254, "254", "254", "254"},
        {"above the bar", -5, 30, 215, 255, "255", "255", "255"},
        {"far above the bar", INT_MIN, 30, 215, 255, "255", "255", "255"},
        {"bottom row is black", 255, 30, 215, 0, "0", "0", "0"},
        {"just below the bar", 256, 200, 200, 0, "0", "0", "0"},
        {"far below the bar", INT_MAX, 85, 255, 0, "0", "0", "0"},
        {"orange, light", 55, 30, 215, 200, "246", "219", "154"},
        {"orange, middle", 128, 30, 215, 127, "234", "171", "20"},
        {"orange, dark", 215, 30, 215, 40, "74", "54", "6"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.y << r.hue << r.saturation << r.lightness << QStringList{r.r, r.g, r.b};
}

void TestController::pickOnBar()
{
    QFETCH(int, y);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, lightness);
    QFETCH(QStringList, rgb);
    StartFromDistinctState();
    // Hue and saturation stay as set here; only lightness and the channels may change.
    pickerState.hue = hue;
    pickerState.saturation = saturation;

    PickOnBar(y);

    // The field does not depend on lightness, so it is not redrawn.
    const QStringList expected = QStringList{Drawing("DrawLightnessBar", hue, lightness, saturation)}
        + WritesAndReadBack(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    QCOMPARE(recorder.calls, expected);
    QCOMPARE(FieldTexts(), rgb);
    QCOMPARE(pickerState.hue, hue);
    QCOMPARE(pickerState.saturation, saturation);
    QCOMPARE(pickerState.lightness, lightness);
    QCOMPARE(QStringList({QString::number(pickerState.red), QString::number(pickerState.green),
                          QString::number(pickerState.blue)}), rgb);
}

// A typed text sets only its own channel, clamped, while the field keeps the
// text; losing the focus then writes the stored channel back.
void TestController::typedValue_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("channel");

    struct Row { const char* name; std::int32_t control; const char* text; int channel; };
    // The rows expect the parsed number to keep its low 32 bits as a signed value, then clamp to
    // 0..255. For example, 4294967551 = 2^32 + 255 gives 255, 2147483648 reads as negative and
    // gives 0, and 2^64 + 200 first wraps to 200 when parsed.
    const Row rows[] = {
        {"empty", RedEdit, "", 0},
        {"letters", RedEdit, "abc", 0},
        {"digits then letters", GreenEdit, "12abc", 12},
        {"leading blanks", BlueEdit, " \t42", 42},
        {"plus sign", RedEdit, "+7", 7},
        {"leading zeros", GreenEdit, "007", 7},
        {"negative", RedEdit, "-5", 0},
        {"space after the sign", BlueEdit, "- 5", 0},
        {"decimal point", RedEdit, "3.7", 3},
        {"exponent", GreenEdit, "1e3", 1},
        {"C hex prefix", BlueEdit, "0x10", 0},
        {"hex lowercase", RedEdit, "$ff", 255},
        {"hex uppercase", GreenEdit, "$FF", 255},
        {"binary", BlueEdit, "%101", 5},
        {"above a byte", RedEdit, "300", 255},
        {"top of the range", GreenEdit, "255", 255},
        {"bottom of the range", BlueEdit, "0", 0},
        {"2^32 + 255 keeps its low bits", RedEdit, "4294967551", 255},
        {"2^32 keeps its low bits", RedEdit, "4294967296", 0},
        {"2^31 reads as negative", GreenEdit, "2147483648", 0},
        {"2^31 - 1", BlueEdit, "2147483647", 255},
        {"2^32 - 1 reads as -1", RedEdit, "4294967295", 0},
        {"minus (2^32 - 255) wraps to 255", GreenEdit, "-4294967041", 255},
        {"2^64 + 200 wraps twice", BlueEdit, "18446744073709551816", 200},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.control) << QByteArray(r.text) << r.channel;
}

void TestController::typedValue()
{
    QFETCH(int, control);
    QFETCH(QByteArray, text);
    QFETCH(int, channel);
    StartFromDistinctState();
    // Stands for the user's typing; the handler reads the text back through GetControlText.
    recorder.texts[control] = text.toStdString();
    const auto textsBefore = recorder.texts;
    PickerState expected = pickerState;
    // Only the typed edit's channel changes; hue, lightness and saturation are then recomputed
    // from all three channels with RgbToHsl.
    const std::map<int, std::int32_t*> channels = {
        {RedEdit, &expected.red}, {GreenEdit, &expected.green}, {BlueEdit, &expected.blue}};
    *channels.at(control) = channel;
    RgbToHsl(expected.red, expected.green, expected.blue, expected.hue, expected.lightness, expected.saturation);

    HandleControlEvent({control, ControlEventKind::TextChange, 0, 0, 0});

    QCOMPARE(Describe(pickerState), Describe(expected));
    // A text change reads its edit once and redraws field and bar but writes no text, so a value
    // such as 300 stays visible while typing.
    QCOMPARE(recorder.calls, QStringList({
        QStringLiteral("Get %1").arg(control),
        Drawing("DrawColorField", expected.hue, expected.lightness, expected.saturation),
        Drawing("DrawLightnessBar", expected.hue, expected.lightness, expected.saturation),
    }));
    QVERIFY(recorder.texts == textsBefore);

    recorder.calls.clear();
    // Losing the focus writes the stored channel as decimal text, so a typed 300 becomes 255, and
    // the state stays as it was.
    HandleControlEvent({control, ControlEventKind::FocusLost, 0, 0, 0});

    QCOMPARE(recorder.calls, QStringList({QStringLiteral("Set %1 %2").arg(control).arg(channel)}));
    QCOMPARE(Describe(pickerState), Describe(expected));
}

void TestController::focusLostWritesTheStoredChannel_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");

    struct Row { const char* name; std::int32_t control; int channel; const char* text; };
    const Row rows[] = {
        {"zero is one digit", RedEdit, 0, "0"},
        {"one digit", GreenEdit, 7, "7"},
        {"no leading zeros", BlueEdit, 42, "42"},
        {"top of the range", RedEdit, 255, "255"},
        // Out of range only if set from elsewhere; still plain decimal text.
        {"negative", GreenEdit, -5, "-5"},
        {"smallest", BlueEdit, INT_MIN, "-2147483648"},
        {"largest", RedEdit, INT_MAX, "2147483647"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.control) << r.channel << QString(r.text);
}

void TestController::focusLostWritesTheStoredChannel()
{
    QFETCH(int, control);
    QFETCH(int, channel);
    QFETCH(QString, text);
    StartFromDistinctState();
    const std::map<int, std::int32_t*> channels = {
        {RedEdit, &pickerState.red}, {GreenEdit, &pickerState.green}, {BlueEdit, &pickerState.blue}};
    *channels.at(control) = channel;
    const QString stateBefore = Describe(pickerState);

    // The edit's text becomes the channel in plain decimal whatever its value, and pickerState is
    // left untouched.
    RgbFieldLeft(control);

    QCOMPARE(recorder.calls, QStringList({QStringLiteral("Set %1 %2").arg(control).arg(text)}));
    QCOMPARE(QString::fromStdString(recorder.texts[control]), text);
    QCOMPARE(Describe(pickerState), stateBefore);
}

void TestController::focusLostAfterStartUpOrPickKeepsTheText_data()
{
    QTest::addColumn<bool>("pick");
    QTest::newRow("after start-up") << false;
    QTest::newRow("after a field pick") << true;
}

void TestController::focusLostAfterStartUpOrPickKeepsTheText()
{
    QFETCH(bool, pick);
    pickerState.lightness = 127;
    InitPickerViews();
    // A press on the field at 30, 40 picks and rewrites all three texts.
    if (pick)
        HandleControlEvent({ColorField, ControlEventKind::LeftButtonDown, 30, 40, LeftButton});
    const QStringList texts = FieldTexts();
    const QString state = Describe(pickerState);
    recorder.calls.clear();

    // After start-up or a pick the texts already match the channels, so each focus loss writes
    // back the same text.
    for (const std::int32_t control : {RedEdit, GreenEdit, BlueEdit})
        HandleControlEvent({control, ControlEventKind::FocusLost, 0, 0, 0});

    QCOMPARE(recorder.calls, QStringList({"Set 17 " + texts[0], "Set 18 " + texts[1], "Set 19 " + texts[2]}));
    QCOMPARE(FieldTexts(), texts);
    QCOMPARE(Describe(pickerState), state);
}

void TestController::pickAfterTypingRewritesAllThreeFields()
{
    pickerState.lightness = 127;
    InitPickerViews();
    // 300 clamps red to 255; with green and blue at 127 the state moves to lightness 191, while
    // the red text stays 300.
    recorder.texts[RedEdit] = "300";
    HandleControlEvent({RedEdit, ControlEventKind::TextChange, 0, 0, 0});
    QCOMPARE(FieldTexts(), QStringList({"300", "127", "127"}));
    // The stored channel is clamped while the text is not.
    QCOMPARE(pickerState.red, 255);

    // The typed colour moved lightness to 191; the pick keeps it.
    recorder.calls.clear();
    // x 85 and y 0 give hue 85 and saturation 255 at the kept lightness 191, which the expected
    // writes show as 127, 255, 127.
    HandleControlEvent({ColorField, ControlEventKind::LeftButtonDown, 85, 0, LeftButton});

    QCOMPARE(recorder.calls, QStringList({Drawing("DrawColorField", 85, 191, 255),
                                          Drawing("DrawLightnessBar", 85, 191, 255)})
                                 + WritesAndReadBack(127, 255, 127));
    QCOMPARE(FieldTexts(), QStringList({"127", "255", "127"}));
    QCOMPARE(pickerState.red, 127);
    QCOMPARE(pickerState.green, 255);
}

// No record of where a press began: a move with the left button held picks
// on whichever canvas reports it.
void TestController::movePicksWhereverThePressBegan()
{
    pickerState.lightness = 127;
    // y 27 on the bar gives lightness 255 - 27 = 228.
    HandleControlEvent({LightnessBar, ControlEventKind::LeftButtonDown, 3, 27, LeftButton});
    QCOMPARE(pickerState.lightness, 228);

    recorder.calls.clear();
    // The move reports the field, so it picks there even though the press was on the bar.
    HandleControlEvent({ColorField, ControlEventKind::MouseMove, 85, 0, LeftButton});

    QCOMPARE(pickerState.hue, 85);
    QCOMPARE(pickerState.saturation, 255);
    QCOMPARE(pickerState.lightness, 228);
    // Only the first call is checked: the field redraw shows the picked hue and saturation with
    // the bar's lightness.
    QCOMPARE(recorder.calls.first(), Drawing("DrawColorField", 85, 228, 255));
}

// Runs the tests without creating a QApplication object.
QTEST_APPLESS_MAIN(TestController)
#include "tst_controller.moc"
