/*
 * Implements the picker test fixture and the event readers. The constructor opens the window,
 * creates its controls, records whether the window became active and discards the events queued at
 * start-up, so a test sees only its own. TakeEvents drains the queue through WaitForEvent, and
 * Describe formats each event.
 */
#include "picker_fixture.h"

#include "event_names.h"
#include "run_picker.h"
#include "run_picker_testing.h"
#include "wait_for_event.h"

#include <QTest>
#include <QWidget>

namespace palette {

PickerFixture::PickerFixture()
{
    OpenPickerWindow();
    CreatePickerControls();
    // IsOpen reports this result; the fixture does not fail on its own when the window never
    // becomes active.
    m_open = QTest::qWaitForWindowActive(Window());
    TakeEvents();
}

PickerFixture::~PickerFixture()
{
    ClosePickerWindow();
}

QWidget* PickerFixture::Window() const
{
    return PickerWindowWidget();
}

QWidget* PickerFixture::Control(std::int32_t number) const
{
    return FindControl(number);
}

QString Describe(EventCode code, const ControlEvent& event)
{
    // Codes other than ControlNotice give only their name, and the event is ignored.
    if (code != EventCode::ControlNotice)
        return QString::fromLatin1(ToString(code));
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(event.control)
        .arg(QString::fromLatin1(ToString(event.kind)))
        .arg(event.x)
        .arg(event.y)
        .arg(event.buttons);
}

QStringList TakeEvents()
{
    QStringList events;
    // The loop stops at the first NoEvent, and WindowNotice codes are dropped.
    for (EventCode code = WaitForEvent(0); code != EventCode::NoEvent; code = WaitForEvent(0)) {
        if (code != EventCode::WindowNotice)
            events << Describe(code, CurrentEvent());
    }
    return events;
}

} // namespace palette
