#include "run_picker.h"

#include "accessible_factory.h"
#include "calm_updates.h"
#include "control_registry.h"
#include "drawing.h"
#include "event_queue.h"
#include "picker_window.h"
#include "platform_session.h"
#include "pointer_relay.h"
#include "quiet_messages.h"
#include "run_picker_testing.h"
#include "wait_for_event.h"

#include <QApplication>
#include <QPointer>

#include <csignal>
#include <memory>

namespace palette {
namespace {

constexpr std::int32_t waitLimitMs = 20;

QPointer<PickerWindow>& Window()
{
    static QPointer<PickerWindow> window;
    return window;
}

// The picker takes nothing from the command line: Qt gets a fixed one.
int fixedArgc = 1;
char programName[] = "color-palette";
char* fixedArgv[] = {programName, nullptr};

} // namespace

void OpenPickerWindow()
{
    InstallAccessibleFactory();
    StartCalmUpdates();
    auto* window = new PickerWindow;
    QObject::connect(window, &PickerWindow::closeRequested, window,
        [] { PickerEvents().Push(EventCode::CloseRequest); });
    QObject::connect(window, &PickerWindow::windowNotice, window,
        [] { PickerEvents().Push(EventCode::WindowNotice); });
    // The background holds no mouse: a drag begun there still reaches the canvases.
    LeavePointerFree(window);
    window->show();
    window->activateWindow();
    Window() = window;
}

void CreatePickerControls()
{
    QWidget* parent = Window();
    for (const ControlRow& row : PickerControls()) {
        if (row.kind == ControlKind::EndContainer) {
            parent = Window();
            continue;
        }
        QWidget* control = CreateControl(row, parent);
        if (row.kind == ControlKind::Container)
            parent = control;
    }
}

void ClosePickerWindow()
{
    delete Window().data();
    ForgetControls();
    StopWaiting();
    StopCalmUpdates();
}

QWidget* PickerWindowWidget()
{
    return Window();
}

int RunPicker(InitHook init, EventHook handle)
{
    pickerState.hue = 0;
    pickerState.saturation = 0;
    pickerState.lightness = 127;

    // A write to a display that has gone must fail like any broken
    // connection, so that the display-loss handling below ends the program
    // quietly, instead of ending it by signal.
    std::signal(SIGPIPE, SIG_IGN);
    QuietMessages quiet;
    std::unique_ptr<QApplication> application;
    quiet.SetExitOnFatal(true);
    PlatformSession::BeforeApplication();
    // Docks and task bars match the window with its menu entry by one of
    // these names, the desktop file's or the window class, as the desktop asks.
    QGuiApplication::setDesktopFileName(QStringLiteral(PALETTE_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(PALETTE_APP_ID));
    // Tests and benchmarks run the whole loop inside an application of their own.
    if (!QCoreApplication::instance())
        application = std::make_unique<QApplication>(fixedArgc, fixedArgv);
    // Declared after the application, so that it lets go before the connection closes.
    const PlatformSession platform;
    OpenPickerWindow();
    quiet.SetExitOnFatal(false);

    CreatePickerControls();
    if (init)
        init();

    for (;;) {
        const EventCode code = WaitForEvent(waitLimitMs);
        if (code == EventCode::ControlNotice && handle)
            handle(CurrentEvent());
        if (code == EventCode::CloseRequest)
            break;
    }

    if (pickerState.fieldImage != 0) {
        ReleaseImage(pickerState.fieldImage);
        pickerState.fieldImage = 0;
    }
    ClosePickerWindow();
    return 0;
}

} // namespace palette
