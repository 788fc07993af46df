// Which input produces which control event.
#include "picker_fixture.h"

#include "control_numbers.h"
#include "controls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

using namespace palette;

namespace {

// ColorField's top-left corner in the window.
constexpr QPoint fieldOrigin{5, 15};

// Any name other than "L" or "R" means the middle button, which is what the "M" steps rely on.
Qt::MouseButton ButtonNamed(const QString& name)
{
    return name == "L" ? Qt::LeftButton : name == "R" ? Qt::RightButton : Qt::MiddleButton;
}

// Plays steps such as "move 60 70", "press L 60 70", "release R 60 70",
// "dclick L 60 70" or "wheel 60 70", positions in window pixels (not 0 0:
// QTest reads that as the window's centre). Input goes
// through the window as the platform's does, so Qt picks the receiving
// control and keeps the mouse with a pressed one.
void Play(QWidget* window, const QStringList& steps)
{
    QWindow* handle = window->windowHandle();
    for (const QString& step : steps) {
        const QStringList word = step.split(' ');
        // The last two words are the position whatever the step's length, so "move 60 70" and
        // "press L 60 70" parse alike.
        const QPoint at(word.at(word.size() - 2).toInt(), word.last().toInt());
        if (word[0] == "move") {
            QTest::mouseMove(handle, at);
        } else if (word[0] == "press") {
            QTest::mousePress(handle, ButtonNamed(word[1]), {}, at);
        } else if (word[0] == "release") {
            QTest::mouseRelease(handle, ButtonNamed(word[1]), {}, at);
        } else if (word[0] == "dclick") {
            QTest::mouseDClick(handle, ButtonNamed(word[1]), {}, at);
        } else if (word[0] == "wheel") {
            // The wheel event is built by hand and sent to the widget under the point, in that
            // widget's local coordinates; the delta of 120 is one notch up. The point must lie
            // over a child widget.
            QWidget* target = window->childAt(at);
            const QPointF local = target->mapFrom(window, QPointF(at));
            QWheelEvent wheel(local, target->mapToGlobal(local), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                false);
            QApplication::sendEvent(target, &wheel);
        }
    }
}

} // namespace

class TestControlEvents : public QObject {
    Q_OBJECT

private slots:
    void canvas_data();
    void canvas();
    void clickOnControlsWithoutEventsRaisesNothing();
    void userEdits_data();
    void userEdits();
    void editFocus();
    void trackBarMovement();
    void buttonClick();
    void enterAndEscapePressNoButton();
};

void TestControlEvents::canvas_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // Offsets are relative to fieldOrigin, so rows are written in field pixels that match the
    // reported x and y; at(50, 50) gives "55 65".
    const auto at = [](int x, int y) { return QStringLiteral("%1 %2").arg(fieldOrigin.x() + x).arg(fieldOrigin.y() + y); };

    // Each expected line is "control kind x y buttons". Entering reports OtherKind twice at the
    // entry point, and only later moves are MouseMove.
    QTest::newRow("first move after entering is OtherKind")
        << QStringList{"move " + at(50, 50), "move " + at(51, 50), "move " + at(52, 51)}
        << QStringList{"0 OtherKind 50 50 0", "0 OtherKind 50 50 0", "0 MouseMove 51 50 0", "0 MouseMove 52 51 0"};
    // While the left button is held, moves far outside the field still report MouseMove in field
    // coordinates with buttons 1. After the release, moves outside report nothing.
    QTest::newRow("left press holds the mouse until released")
        << QStringList{"move " + at(50, 50), "press L " + at(50, 50), "move " + at(-4, -14), "move " + at(300, 260),
               "release L " + at(300, 260), "move " + at(301, 260), "move " + at(-4, -14)}
        << QStringList{"0 OtherKind 50 50 0", "0 OtherKind 50 50 0", "0 LeftButtonDown 50 50 1",
               "0 MouseMove -4 -14 1", "0 MouseMove 300 260 1", "0 OtherKind 300 260 0", "0 OtherKind 300 260 0"};
    // Both 0 and 256 are inside, so the field spans 257 pixels on each axis.
    QTest::newRow("edges are inside, one past is outside")
        << QStringList{"move " + at(0, 0), "move " + at(256, 256), "move " + at(257, 256)}
        << QStringList{"0 OtherKind 0 0 0", "0 OtherKind 0 0 0", "0 MouseMove 256 256 0", "0 OtherKind 256 256 0"};
    // buttons is a bit set, as the rows show: 1 left, 2 right, 4 middle, 3 left and right.
    QTest::newRow("right press is OtherKind and does not hold")
        << QStringList{"move " + at(10, 10), "press R " + at(10, 10), "move " + at(-20, 10), "move " + at(20, 10),
               "release R " + at(20, 10)}
        << QStringList{"0 OtherKind 10 10 0", "0 OtherKind 10 10 0", "0 OtherKind 10 10 2", "0 MouseMove 20 10 2",
               "0 OtherKind 20 10 0"};
    // A left press while the right button is held reports LeftButtonDown with buttons 3 but does
    // not hold the mouse; the move outside gives OtherKind.
    QTest::newRow("left pressed while right is held does not hold")
        << QStringList{"move " + at(10, 10), "press R " + at(10, 10), "press L " + at(10, 10), "move " + at(-20, 10),
               "release L " + at(-20, 10), "release R " + at(-20, 10)}
        << QStringList{"0 OtherKind 10 10 0", "0 OtherKind 10 10 0", "0 OtherKind 10 10 2",
               "0 LeftButtonDown 10 10 3", "0 OtherKind -20 10 2", "0 OtherKind -20 10 0", "0 OtherKind -20 10 0"};
    // The double-click shows up as press, release, a second press and release, with an extra
    // OtherKind with buttons 1 between the second press and its release.
    QTest::newRow("double-click is two presses and the extra report")
        << QStringList{"move " + at(30, 40), "dclick L " + at(30, 40)}
        << QStringList{"0 OtherKind 30 40 0", "0 OtherKind 30 40 0", "0 LeftButtonDown 30 40 1", "0 OtherKind 30 40 0",
               "0 LeftButtonDown 30 40 1", "0 OtherKind 30 40 1", "0 OtherKind 30 40 0"};
    QTest::newRow("middle button and wheel are OtherKind")
        << QStringList{"move " + at(7, 8), "press M " + at(7, 8), "release M " + at(7, 8), "wheel " + at(7, 8)}
        << QStringList{"0 OtherKind 7 8 0", "0 OtherKind 7 8 0", "0 OtherKind 7 8 4", "0 OtherKind 7 8 0",
               "0 OtherKind 7 8 0"};
    // Window (276, 16) is control 1's pixel (1, 1), so its origin is at window (275, 15); likewise
    // (305, 300) becomes (30, 285).
    QTest::newRow("other canvases report their own pixels")
        << QStringList{"move 276 16", "move 277 18", "press L 277 18", "move 305 300", "release L 305 300"}
        << QStringList{"1 OtherKind 1 1 0", "1 OtherKind 1 1 0", "1 MouseMove 2 3 0", "1 LeftButtonDown 2 3 1",
               "1 MouseMove 30 285 1", "1 OtherKind 30 285 0", "1 OtherKind 30 285 0"};
    // A press on something that does not hold the mouse leaves the pointer
    // free: each canvas it then crosses reports it, entered afresh. A release
    // over a canvas enters it once more, as after any drag.
    QTest::newRow("drag from the background over the field")
        << QStringList{"press L 310 150", "move " + at(50, 50), "move " + at(51, 50), "move " + at(52, 261),
               "move " + at(53, 50), "move " + at(54, 50), "release L " + at(54, 50)}
        << QStringList{"0 OtherKind 50 50 1", "0 OtherKind 50 50 1", "0 MouseMove 51 50 1", "0 OtherKind 51 50 1",
               "0 OtherKind 53 50 1", "0 OtherKind 53 50 1", "0 MouseMove 54 50 1", "0 OtherKind 54 50 0"};
    // The press on the label reports nothing; the bar reports the drag from window (280, 100), its
    // pixel (5, 85).
    QTest::newRow("drag from a label over the bar")
        << QStringList{"press L 335 135", "move 280 100", "move 281 101", "release L 281 101"}
        << QStringList{"1 OtherKind 5 85 1", "1 OtherKind 5 85 1", "1 MouseMove 6 86 1", "1 OtherKind 6 86 0"};
    QTest::newRow("drag from a frame over the field")
        << QStringList{"press L 480 240", "move " + at(200, 100), "move " + at(201, 100), "release L 320 240"}
        << QStringList{"0 OtherKind 200 100 1", "0 OtherKind 200 100 1", "0 MouseMove 201 100 1",
               "0 OtherKind 201 100 1"};
    // Control 30's origin is at window (20, 290), so (21, 291) reports as (1, 1).
    QTest::newRow("drag from the palette container over a swatch and the field")
        << QStringList{"press L 15 285", "move 21 291", "move 22 291", "move " + at(10, 250), "move " + at(11, 250),
               "release L " + at(11, 250)}
        << QStringList{"30 OtherKind 1 1 1", "30 OtherKind 1 1 1", "30 MouseMove 2 1 1", "30 OtherKind 2 1 1",
               "0 OtherKind 10 250 1", "0 OtherKind 10 250 1", "0 MouseMove 11 250 1", "0 OtherKind 11 250 0"};
    // Controls that hold the mouse natively keep every move until the release.
    QTest::newRow("an edit field keeps the mouse")
        << QStringList{"press L 360 135", "move " + at(50, 50), "move " + at(51, 50), "release L " + at(51, 50)}
        << QStringList{"17 OtherKind 0 0 0", "0 OtherKind 51 50 0"};
    // The track bar reports its press as control 24; its moves go nowhere else, and only the
    // release over the bar reaches control 1.
    QTest::newRow("a track bar keeps the mouse")
        << QStringList{"press L 400 140", "move 280 100", "move 281 101", "release L 281 101"}
        << QStringList{"24 OtherKind 0 0 0", "1 OtherKind 6 86 0"};
    // The button reports nothing itself; only the release over the field reports.
    QTest::newRow("a push button keeps the mouse")
        << QStringList{"press L 460 320", "move " + at(50, 50), "move " + at(51, 50), "release L " + at(51, 50)}
        << QStringList{"0 OtherKind 51 50 0"};
    // A swatch inside the container reports its own events, in its own pixels.
    QTest::newRow("palette swatch inside the container")
        << QStringList{"move 21 291", "press L 21 291", "release L 21 291"}
        << QStringList{"30 OtherKind 1 1 0", "30 OtherKind 1 1 0", "30 LeftButtonDown 1 1 1", "30 OtherKind 1 1 0"};
}

void TestControlEvents::canvas()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    // A fresh fixture for each row, so every row starts with a new window.
    PickerFixture picker;
    // Parks the pointer on the background point that the next test shows raises nothing, then
    // drops those events, so the first step enters controls afresh.
    Play(picker.Window(), {"move 290 300"});
    TakeEvents();
    Play(picker.Window(), steps);
    QCOMPARE(TakeEvents(), expected);
}

void TestControlEvents::clickOnControlsWithoutEventsRaisesNothing()
{
    PickerFixture picker;
    for (std::int32_t number : {NewSwatch, CurrentLabel, PreviewFrame, SettingsFrame, PaletteBox}) {
        QWidget* control = picker.Control(number);
        // Clicks two pixels inside each control, mapped to window coordinates.
        const QPoint at = control->mapTo(picker.Window(), QPoint(2, 2));
        Play(picker.Window(), {QStringLiteral("press L %1 %2").arg(at.x()).arg(at.y()),
                                  QStringLiteral("release L %1 %2").arg(at.x()).arg(at.y())});
    }
    Play(picker.Window(), {"press L 290 300", "release L 290 300"});
    QCOMPARE(TakeEvents(), QStringList());
}

void TestControlEvents::userEdits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("result");

    // Undo and cut both leave an empty edit, and paste replaces the selected "12" with the
    // clipboard's "9".
    QTest::newRow("type a digit") << "12" << QKeySequence(Qt::Key_7) << "127";
    QTest::newRow("type a letter") << "12" << QKeySequence(Qt::Key_A) << "12a";
    QTest::newRow("delete") << "12" << QKeySequence(Qt::Key_Backspace) << "1";
    QTest::newRow("cut") << "12" << QKeySequence(QKeySequence::Cut) << "";
    QTest::newRow("paste") << "12" << QKeySequence(QKeySequence::Paste) << "9";
    QTest::newRow("undo") << "12" << QKeySequence(QKeySequence::Undo) << "";
}

void TestControlEvents::userEdits()
{
    QFETCH(QString, start);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, result);

    PickerFixture picker;
    auto* edit = qobject_cast<QLineEdit*>(picker.Control(GreenEdit));
    // Sets the clipboard text the paste row expects.
    QApplication::clipboard()->setText("9");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, start);
    // Only cut and paste act on a selection, so only these rows select the typed "12".
    if (keys == QKeySequence::Cut || keys == QKeySequence::Paste)
        edit->selectAll();
    // Drops the events from the click and the typing, so only the edit under test counts.
    TakeEvents();

    QTest::keySequence(edit, keys);
    QCOMPARE(edit->text(), result);
    // Each edit gives exactly one TextChange, from control 18.
    QCOMPARE(TakeEvents(), QStringList{"18 TextChange 0 0 0"});
}

void TestControlEvents::editFocus()
{
    PickerFixture picker;
    QTest::mouseClick(picker.Control(BlueEdit), Qt::LeftButton);
    QTest::mouseClick(picker.Control(HueEdit), Qt::LeftButton);
    QTest::mouseClick(picker.Control(OkButton), Qt::LeftButton);
    // A click on an edit reports OtherKind, and leaving it reports FocusLost; the OK button adds
    // only its own OtherKind.
    QCOMPARE(TakeEvents(),
        (QStringList{"19 OtherKind 0 0 0", "19 FocusLost 0 0 0", "21 OtherKind 0 0 0", "21 FocusLost 0 0 0",
            "27 OtherKind 0 0 0"}));
}

void TestControlEvents::trackBarMovement()
{
    PickerFixture picker;
    QWidget* track = picker.Control(GreenTrack);
    track->setFocus();
    QTest::keyClick(track, Qt::Key_Up);
    QTest::keyClick(track, Qt::Key_PageUp);
    // Each key press that moves the track bar reports one OtherKind.
    QCOMPARE(TakeEvents(), (QStringList{"25 OtherKind 0 0 0", "25 OtherKind 0 0 0"}));
}

void TestControlEvents::buttonClick()
{
    PickerFixture picker;
    QTest::mouseClick(picker.Control(CancelButton), Qt::LeftButton);
    QTest::keyClick(picker.Control(CancelButton), Qt::Key_Space);
    // A mouse click and the Space key each report one OtherKind from the button.
    QCOMPARE(TakeEvents(), (QStringList{"28 OtherKind 0 0 0", "28 OtherKind 0 0 0"}));
}

void TestControlEvents::enterAndEscapePressNoButton()
{
    PickerFixture picker;
    QWidget* edit = picker.Control(AlphaEdit);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Drops the events of the click that gave the edit focus.
    TakeEvents();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Return, Enter and Escape press no default button and raise no event, and focus stays in the
    // edit.
    QCOMPARE(TakeEvents(), QStringList());
    QVERIFY(edit->hasFocus());
}

QTEST_MAIN(TestControlEvents)
#include "tst_control_events.moc"
