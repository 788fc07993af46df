// What a screen reader learns through Qt's accessibility interfaces: a name
// for every control that takes the focus and for both pictures, field texts
// as shown, the pictures' readings, an update after every change, the focus
// before the selection it makes, and the chosen colour once it settles.
#include "picker_session.h"

#include "calm_updates_testing.h"
#include "control_numbers.h"
#include "run_picker_testing.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <QRegularExpression>

#include <map>
#include <set>
#include <utility>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace palette;

namespace {

QAccessibleInterface* Accessible(std::int32_t control)
{
    return QAccessible::queryAccessibleInterface(FindControl(control));
}

QString Description(std::int32_t control)
{
    return Accessible(control)->text(QAccessible::Description);
}

// The clock the updates are spaced by; a test moves it.
std::int64_t now = 0;

std::int64_t TestClock()
{
    return now;
}

// Longer than updates are held back.
void Pause()
{
    now += 1000;
}

// The updates Qt passes to the platform's bridge, as "control what [value]",
// and when each was passed.
QStringList& Updates()
{
    static QStringList updates;
    return updates;
}

QList<std::int64_t>& UpdateTimes()
{
    static QList<std::int64_t> times;
    return times;
}

// Focus moves, carets and selections, as "focus 17", "caret 17 3",
// "selection 17 0 3"; and what was announced, as "say Red 239, green 226,
// blue 15".
QStringList& Heard()
{
    static QStringList heard;
    return heard;
}

QString Announced(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    QAccessibleInterface* shown = event->type() == QAccessible::ObjectShow ? event->accessibleInterface() : nullptr;
    if (shown && shown->role() == QAccessible::Notification)
        return shown->text(QAccessible::Name);
#endif
    return {};
}

void RecordHeard(QAccessibleEvent* event, std::int32_t number)
{
    if (const QString said = Announced(event); !said.isEmpty())
        Heard() << QStringLiteral("say ") + said;
    else if (event->type() == QAccessible::Focus && number >= 0)
        Heard() << QStringLiteral("focus %1").arg(number);
    else if (event->type() == QAccessible::TextCaretMoved && number >= 0)
        Heard() << QStringLiteral("caret %1 %2")
                       .arg(number)
                       .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    else if (event->type() == QAccessible::TextSelectionChanged && number >= 0)
        Heard() << QStringLiteral("selection %1 %2 %3")
                       .arg(number)
                       .arg(static_cast<QAccessibleTextSelectionEvent*>(event)->selectionStart())
                       .arg(static_cast<QAccessibleTextSelectionEvent*>(event)->selectionEnd());
}

void RecordUpdate(QAccessibleEvent* event)
{
    std::int32_t number = -1;
    for (std::int32_t control = ColorField; control <= LastPaletteSwatch; ++control) {
        if (FindControl(control) && FindControl(control) == event->object())
            number = control;
    }
    RecordHeard(event, number);
    if (number < 0)
        return;
    QString update = QStringLiteral("%1 ").arg(number);
    switch (event->type()) {
    case QAccessible::DescriptionChanged:
        update += QStringLiteral("description");
        break;
    case QAccessible::ValueChanged:
        update += QStringLiteral("value %1").arg(static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt());
        break;
    case QAccessible::TextUpdated:
        update += QStringLiteral("text %1").arg(static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted());
        break;
    default:
        return;
    }
    Updates() << update;
    UpdateTimes() << now;
}

QString Text(std::int32_t control)
{
    return Accessible(control)->text(QAccessible::Value);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void names_data();
    void names();
    void windowIsAFrame();
    void fieldTextsAreWhatTheFieldsShow();
    void readingsFollowPicksAndTypedValues_data();
    void readingsFollowPicksAndTypedValues();
    void everyChangeIsAnnounced();
    void aFastDragIsToldCalmly_data();
    void aFastDragIsToldCalmly();
    void inertControlsSaySo();
    void theFocusComesBeforeTheSelectionItMakes();
    void aWriteMovesNoCaretForTheListener();
    void theChosenColorIsSaidOnceItSettles_data();
    void theChosenColorIsSaidOnceItSettles();
};

void TestAccessibility::initTestCase()
{
    // As when a screen reader is running: Qt builds and passes updates. The
    // platform's bridge switches this on; offscreen there is no bridge, and
    // no public call does it (Qt's private interface, as in Qt 6.4 and 6.8).
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(RecordUpdate);
    SetCalmUpdatesClock(TestClock);
}

void TestAccessibility::cleanup()
{
    Updates().clear();
    UpdateTimes().clear();
    Heard().clear();
    Pause();
}

void TestAccessibility::names_data()
{
    QTest::addColumn<std::int32_t>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    const struct {
        std::int32_t control;
        QAccessible::Role role;
        const char* name;
    } rows[] = {
        {ColorField, QAccessible::ColorChooser, "Hue and saturation"},
        {LightnessBar, QAccessible::Slider, "Lightness"},
        {NewSwatch, QAccessible::StaticText, "new Color"},
        {CurrentSwatch, QAccessible::Graphic, "current Color"},
        {NewLabel, QAccessible::StaticText, "new Color:"},
        {RedEdit, QAccessible::EditableText, "Red"},
        {GreenEdit, QAccessible::EditableText, "Green"},
        {BlueEdit, QAccessible::EditableText, "Blue"},
        {AlphaEdit, QAccessible::EditableText, "Alpha"},
        {RedTrack, QAccessible::Slider, "Red level"},
        {GreenTrack, QAccessible::Slider, "Green level"},
        {BlueTrack, QAccessible::Slider, "Blue level"},
        {HueEdit, QAccessible::EditableText, "Hue"},
        {SaturationEdit, QAccessible::EditableText, "Saturation"},
        {LightnessEdit, QAccessible::EditableText, "Lightness"},
        {OkButton, QAccessible::Button, "OK"},
        {CancelButton, QAccessible::Button, "Cancel"},
        {PreviewFrame, QAccessible::Grouping, "Preview"},
        {FirstPaletteSwatch, QAccessible::Graphic, "Palette color 1"},
        {LastPaletteSwatch, QAccessible::Graphic, "Palette color 16"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.control << row.role << QString::fromUtf8(row.name);
}

void TestAccessibility::names()
{
    QFETCH(std::int32_t, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    PickerSession picker;
    QAccessibleInterface* accessible = Accessible(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibility::windowIsAFrame()
{
    PickerSession picker;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(picker.Window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Color Palette"));
    // Its own 28 controls; the sixteen swatches are the palette container's.
    QCOMPARE(window->childCount(), 28);
}

void TestAccessibility::fieldTextsAreWhatTheFieldsShow()
{
    PickerSession picker;
    picker.Play({"field press L 40 30", "field release L 40 30"});
    QCOMPARE(FieldTexts(), QStringLiteral("239 226 15"));
    const std::int32_t fields[] = {RedEdit, GreenEdit, BlueEdit, AlphaEdit, HueEdit};
    const char* shown[] = {"239", "226", "15", "1.0", "100"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        QAccessibleInterface* field = Accessible(fields[i]);
        QCOMPARE(field->text(QAccessible::Value), QString::fromLatin1(shown[i]));
        QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()),
            QString::fromLatin1(shown[i]));
    }
}

void TestAccessibility::readingsFollowPicksAndTypedValues_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("lightness");

    QTest::newRow("start") << QStringList{} << "hue 0, saturation 0" << "lightness 127" << 127;
    QTest::newRow("field pick") << QStringList{"field press L 40 30", "field release L 40 30"}
                                << "hue 40, saturation 225" << "lightness 127" << 127;
    QTest::newRow("bar drag")
        << QStringList{"field press L 40 30", "field release L 40 30", "bar press L 5 200", "bar move 5 55",
               "bar release L 5 55"}
        << "hue 40, saturation 225" << "lightness 200" << 200;
    QTest::newRow("typed green") << QStringList{"click 18", "key ctrl+a", "type 255"} << "hue 85, saturation 255"
                                 << "lightness 191" << 191;
}

void TestAccessibility::readingsFollowPicksAndTypedValues()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, bar);
    QFETCH(int, lightness);

    PickerSession picker;
    picker.Play(steps);
    QCOMPARE(Description(ColorField), field);
    QCOMPARE(Description(LightnessBar), bar);
    QAccessibleValueInterface* value = Accessible(LightnessBar)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), lightness);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 255);
    // The swatch tells the colour it paints.
    const QColor painted = SwatchColor();
    QVERIFY(painted.isValid());
    QCOMPARE(Description(NewSwatch),
        QStringLiteral("red %1, green %2, blue %3").arg(painted.red()).arg(painted.green()).arg(painted.blue()));
    QVERIFY2(!Accessible(ColorField)->valueInterface(), "a two-way picture has no single value");
}

void TestAccessibility::everyChangeIsAnnounced()
{
    PickerSession picker;
    Updates().clear();
    Pause();
    picker.Play({"field press L 40 30"});
    QCOMPARE(Updates(), (QStringList{"16 description", "0 description", "17 text 239", "18 text 226", "19 text 15"}));
    Updates().clear();
    Pause();
    picker.Play({"field release L 40 30", "bar press L 5 55"});
    QCOMPARE(Updates(),
        (QStringList{"16 description", "1 description", "1 value 200", "17 text 249", "18 text 243", "19 text 151"}));
    Updates().clear();
    // A pick that changes nothing says nothing.
    picker.Play({"bar move 5 55"});
    QCOMPARE(Updates(), QStringList{});
}

void TestAccessibility::aFastDragIsToldCalmly_data()
{
    QTest::addColumn<QString>("canvas");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("millisecondsApart");

    QTest::newRow("field, a move every 3 ms") << "field" << 150 << 3;
    QTest::newRow("field, a move every 40 ms") << "field" << 30 << 40;
    QTest::newRow("bar, a move every 7 ms") << "bar" << 100 << 7;
}

// A screen reader cannot speak hundreds of values a second: during a drag each
// control tells each kind of change at most once per 100 ms, and once the drag
// has ended the last of each follows, so what it heard last is current.
void TestAccessibility::aFastDragIsToldCalmly()
{
    QFETCH(QString, canvas);
    QFETCH(int, moves);
    QFETCH(int, millisecondsApart);

    PickerSession picker;
    Pause();
    Updates().clear();
    UpdateTimes().clear();
    const std::int32_t watched[] = {ColorField, LightnessBar, NewSwatch, RedEdit, GreenEdit, BlueEdit};
    // When each control last changed what a screen reader reads of it.
    std::map<std::int32_t, std::int64_t> changedAt;
    std::map<std::int32_t, QString> seen;
    const auto note = [&] {
        for (const std::int32_t control : watched) {
            const QString read = Description(control) + u'|' + Text(control);
            if (std::exchange(seen[control], read) != read)
                changedAt[control] = now;
        }
    };
    note();
    changedAt.clear();
    picker.Play({canvas + " press L 10 10"});
    note();
    for (int move = 1; move <= moves; ++move) {
        now += millisecondsApart;
        picker.Play({QStringLiteral("%1 move %2 %3").arg(canvas).arg(10 + move % 200).arg(10 + (move * 7) % 250)});
        note();
    }
    picker.Play({canvas + " release L 10 10"});
    note();
    QVERIFY2(changedAt.size() >= 4, "the drag changed too little to tell anything");

    // Told apart by control and kind: "17 text".
    std::map<QString, std::int64_t> lastTold;
    for (qsizetype i = 0; i < Updates().size(); ++i) {
        const QString kind = Updates()[i].section(u' ', 0, 1);
        const auto before = lastTold.find(kind);
        if (before != lastTold.end())
            QVERIFY2(UpdateTimes()[i] - before->second >= 100, qPrintable(kind + " told again too soon"));
        lastTold[kind] = UpdateTimes()[i];
    }

    // Once the drag has paused, the last of each is told.
    now += 100;
    picker.Pump();
    for (const auto& [control, at] : changedAt) {
        const QString key = QString::number(control) + u' ';
        qsizetype last = -1;
        for (qsizetype i = 0; i < Updates().size(); ++i) {
            if (Updates()[i].startsWith(key))
                last = i;
        }
        QVERIFY2(last >= 0, qPrintable(key + "never told"));
        QVERIFY2(UpdateTimes()[last] >= at, qPrintable(key + "told last before its last change"));
    }
    const std::pair<std::int32_t, QString> texts[] = {{RedEdit, "17 text "}, {GreenEdit, "18 text "}, {BlueEdit, "19 text "}};
    for (const auto& [field, prefix] : texts) {
        QString told;
        for (const QString& update : Updates()) {
            if (update.startsWith(prefix))
                told = update.mid(prefix.size());
        }
        if (!told.isEmpty())
            QCOMPARE(told, Text(field));
    }
    // Nothing more is held back.
    const qsizetype told = Updates().size();
    now += 1000;
    picker.Pump();
    QCOMPARE(Updates().size(), told);
}

// The controls nothing reads or writes say that they do not follow the
// chosen colour; no other control says so.
void TestAccessibility::inertControlsSaySo()
{
    PickerSession picker;
    const std::set<std::int32_t> inert{AlphaEdit, HueEdit, SaturationEdit, LightnessEdit, RedTrack, GreenTrack,
        BlueTrack};
    for (std::int32_t control = ColorField; control <= LastPaletteSwatch; ++control) {
        if (!FindControl(control))
            continue;
        const bool says = Description(control) == QStringLiteral("Does not follow the chosen color");
        QVERIFY2(says == inert.contains(control), qPrintable(QString::number(control)));
    }
}

// Qt selects a field's text as Tab enters it and drops the selection as Tab
// leaves: a listener hears the focus first, and nothing of the field left.
void TestAccessibility::theFocusComesBeforeTheSelectionItMakes()
{
    PickerSession picker;
    Heard().clear();
    picker.Play({"key tab", "key tab"});
    QCOMPARE(Heard(), (QStringList{"focus 17", "selection 17 0 3", "focus 18", "selection 18 0 3"}));
}

// The program writes the field that has the focus, its text selected as Tab
// left it, and one it was typed into: the selection the write drops is
// told, the caret it moves would be heard as the user's own move.
void TestAccessibility::aWriteMovesNoCaretForTheListener()
{
    PickerSession picker;
    picker.Play({"key tab", "key tab", "key ctrl+a", "type 50", "key tab"});
    Heard().clear();
    Updates().clear();
    Pause();
    picker.Play({"field press L 40 30"});
    QCOMPARE(Heard(), QStringList{"selection 19 -1 -1"});
    QCOMPARE(Updates().filter(QStringLiteral(" text ")), (QStringList{"17 text 166", "18 text 157", "19 text 10"}));
}

void TestAccessibility::theChosenColorIsSaidOnceItSettles_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("saidThen");
    // Once nothing has happened for long.
    QTest::addColumn<bool>("saidAtLast");

    const QStringList typing{"click 17", "key ctrl+a", "type 200"};
    QTest::newRow("start") << QStringList{} << 0 << false << false;
    QTest::newRow("field, button held") << QStringList{"field press L 40 30", "field move 50 40"} << 0 << false
                                        << false;
    QTest::newRow("field, released")
        << QStringList{"field press L 40 30", "field move 50 40", "field release L 50 40"} << 0 << true << true;
    QTest::newRow("bar, released") << QStringList{"bar press L 5 200", "bar move 5 55", "bar release L 5 55"} << 0
                                   << true << true;
    QTest::newRow("a pick of the same colour") << QStringList{"field press L 40 255", "field release L 40 255"} << 0
                                               << false << false;
    QTest::newRow("typing, not yet paused") << typing << 999 << false << true;
    QTest::newRow("typing paused") << typing << 1000 << true << true;
    QTest::newRow("typing, the field left") << typing + QStringList{"key tab"} << 0 << true << true;
}

// After a pick once the button is up, after typing once it pauses or the
// field is left; once, and in the swatch's words.
void TestAccessibility::theChosenColorIsSaidOnceItSettles()
{
    QFETCH(QStringList, steps);
    QFETCH(int, pauseMs);
    QFETCH(bool, saidThen);
    QFETCH(bool, saidAtLast);

    PickerSession picker;
    const auto announced = [] { return Heard().filter(QRegularExpression(QStringLiteral("^say "))); };
    picker.Play(steps);
    now += pauseMs;
    picker.Pump();
    const QString words = QStringLiteral("say R") + Description(NewSwatch).mid(1);
    QCOMPARE(announced(), saidThen ? QStringList{words} : QStringList{});
    now += 5000;
    picker.Pump();
    QCOMPARE(announced(), saidAtLast ? QStringList{words} : QStringList{});
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
