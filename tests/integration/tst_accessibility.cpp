// What a screen reader learns through Qt's accessibility interfaces: a name
// for every control that takes the focus and for both pictures, field texts
// as shown, the pictures' readings, and an update after every change.
#include "picker_session.h"

#include "window/control_numbers.h"
#include "window/run_picker_testing.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>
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

// The updates Qt passes to the platform's bridge, as "control what [value]".
QStringList& Updates()
{
    static QStringList updates;
    return updates;
}

void RecordUpdate(QAccessibleEvent* event)
{
    std::int32_t number = -1;
    for (std::int32_t control = ColorField; control <= LastPaletteSwatch; ++control) {
        if (FindControl(control) && FindControl(control) == event->object())
            number = control;
    }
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
}

void TestAccessibility::cleanup()
{
    Updates().clear();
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
    picker.Play({"field press L 40 30"});
    QCOMPARE(Updates(), (QStringList{"16 description", "0 description", "17 text 239", "18 text 226", "19 text 15"}));
    Updates().clear();
    picker.Play({"field release L 40 30", "bar press L 5 55"});
    QCOMPARE(Updates(),
        (QStringList{"16 description", "1 description", "1 value 200", "17 text 249", "18 text 243", "19 text 151"}));
    Updates().clear();
    // A pick that changes nothing says nothing.
    picker.Play({"bar move 5 55"});
    QCOMPARE(Updates(), QStringList{});
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
