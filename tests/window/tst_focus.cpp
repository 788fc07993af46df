// Keyboard focus: none at first, Tab order with wrap-around, canvases that
// never take it, and a focus that survives deactivation.
#include "picker_fixture.h"

#include "control_numbers.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

using namespace palette;

namespace {

// The focus-taking controls in creation order.
const QList<int> focusOrder{RedEdit, GreenEdit, BlueEdit, AlphaEdit, RedTrack, GreenTrack, BlueTrack, HueEdit,
    SaturationEdit, LightnessEdit, OkButton, CancelButton};

// The control with the focus, -1 for none.
int FocusedControl(const PickerFixture& picker)
{
    // Scans every number from 0 through LastPaletteSwatch and returns the first whose control has
    // the focus. The null check skips numbers that name no control. Since Qt gives the focus to at
    // most one widget, the first match is the only one.
    for (std::int32_t number = 0; number <= LastPaletteSwatch; ++number) {
        if (picker.Control(number) && picker.Control(number)->hasFocus())
            return number;
    }
    // Also reached once another window is active. The deactivation tests rely on -1 in that case.
    return -1;
}

// Keys go through the window, as typed: Qt hands them to the focus widget.
void Press(const PickerFixture& picker, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The key goes to the QWindow rather than to a widget, so Qt itself picks the receiver. Tab
    // and Shift+Tab then move along the focus chain exactly as typed keys do.
    QTest::keyClick(picker.Window()->windowHandle(), key, modifiers);
}

} // namespace

// Each slot builds its own PickerFixture, so no focus or queued event carries over from one test
// to the next.
class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void noFocusAtStart();
    void firstKey_data();
    void firstKey();
    void tabVisitsCreationOrderAndWraps();
    void shiftTabVisitsReverseOrderAndWraps();
    void tabReportsLeavingAnEdit();
    void canvasClickKeepsFocus();
    void deactivationLosesAndRestoresFocus();
    void reactivationWithoutFocusGivesNone();
};

// The 50 ms wait gives any deferred focus assignment a chance to run. The empty TakeEvents then
// shows that opening the window queues no event.
void TestFocus::noFocusAtStart()
{
    PickerFixture picker;
    QVERIFY(picker.IsOpen());
    QCOMPARE(FocusedControl(picker), -1);
    QTest::qWait(50);
    QCOMPARE(FocusedControl(picker), -1);
    QCOMPARE(TakeEvents(), QStringList());
}

// Qt reports Shift+Tab as Key_Backtab with the Shift modifier. A digit or Return with nothing
// focused has no receiver, so the focus stays at -1.
void TestFocus::firstKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("focused");

    QTest::newRow("Tab gives RedEdit") << int(Qt::Key_Tab) << int(Qt::NoModifier) << int(RedEdit);
    QTest::newRow("Shift+Tab gives CancelButton") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << int(CancelButton);
    QTest::newRow("a digit gives nothing") << int(Qt::Key_5) << int(Qt::NoModifier) << -1;
    QTest::newRow("Enter gives nothing") << int(Qt::Key_Return) << int(Qt::NoModifier) << -1;
}

void TestFocus::firstKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, focused);

    PickerFixture picker;
    Press(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusedControl(picker), focused);
}

// One press more than there are controls. The last press must wrap from CancelButton back to
// RedEdit.
void TestFocus::tabVisitsCreationOrderAndWraps()
{
    PickerFixture picker;
    QList<int> visited;
    for (int i = 0; i < focusOrder.size() + 1; ++i) {
        Press(picker, Qt::Key_Tab);
        visited << FocusedControl(picker);
    }
    QCOMPARE(visited, focusOrder + QList<int>{RedEdit});
}

// The expected list is focusOrder reversed, from CancelButton to RedEdit. The extra press must
// wrap back to CancelButton.
void TestFocus::shiftTabVisitsReverseOrderAndWraps()
{
    PickerFixture picker;
    QList<int> visited;
    for (int i = 0; i < focusOrder.size() + 1; ++i) {
        Press(picker, Qt::Key_Backtab, Qt::ShiftModifier);
        visited << FocusedControl(picker);
    }
    QList<int> expected(focusOrder.rbegin(), focusOrder.rend());
    QCOMPARE(visited, expected << CancelButton);
}

// RedEdit is 17 and GreenEdit is 18. The first Tab gives "17 OtherKind". The second gives 17
// FocusLost, then 18 OtherKind. Shift+Tab gives 18 FocusLost, then 17 OtherKind. So the losing
// control always reports before the gaining one.
void TestFocus::tabReportsLeavingAnEdit()
{
    PickerFixture picker;
    Press(picker, Qt::Key_Tab);
    Press(picker, Qt::Key_Tab);
    Press(picker, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(TakeEvents(),
        (QStringList{"17 OtherKind 0 0 0", "17 FocusLost 0 0 0", "18 OtherKind 0 0 0", "18 FocusLost 0 0 0",
            "17 OtherKind 0 0 0"}));
}

// The three points hit the colour field, the lightness bar and a palette swatch. Each gets a
// press, a drag 300 pixels right, a release and a double-click. The focus must stay on GreenEdit,
// and no FocusLost may be queued.
void TestFocus::canvasClickKeepsFocus()
{
    PickerFixture picker;
    picker.Control(GreenEdit)->setFocus();
    TakeEvents();
    QWindow* window = picker.Window()->windowHandle();
    for (QPoint at : {QPoint(60, 70), QPoint(290, 100), QPoint(25, 295)}) { // field, bar, a palette swatch
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, at + QPoint(300, 3));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(300, 3));
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    }
    QCOMPARE(FocusedControl(picker), int(GreenEdit));
    QVERIFY(!TakeEvents().join(',').contains("FocusLost"));
}

// BlueEdit is 19. Deactivation reports its FocusLost and leaves no focused control. Reactivation
// returns the focus to BlueEdit and reports only OtherKind.
void TestFocus::deactivationLosesAndRestoresFocus()
{
    PickerFixture picker;
    picker.Control(BlueEdit)->setFocus();
    TakeEvents();

    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(FocusedControl(picker), -1);
    QCOMPARE(TakeEvents(), QStringList{"19 FocusLost 0 0 0"});

    picker.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker.Window()));
    QCOMPARE(FocusedControl(picker), int(BlueEdit));
    QCOMPARE(TakeEvents(), QStringList{"19 OtherKind 0 0 0"});
}

// With no focus before deactivation, reactivation still gives none. The next Tab then starts the
// chain at RedEdit.
void TestFocus::reactivationWithoutFocusGivesNone()
{
    PickerFixture picker;
    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    picker.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker.Window()));
    QCOMPARE(FocusedControl(picker), -1);
    Press(picker, Qt::Key_Tab);
    QCOMPARE(FocusedControl(picker), int(RedEdit));
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
