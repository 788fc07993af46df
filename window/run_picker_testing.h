#pragma once

// Test-only: the steps of RunPicker, for tests that drive the window without
// its loop. FindControl gives the widget of each control.

#include "control_registry.h"

class QWidget;

namespace palette {

// Opens the window, shown and activated, with no controls yet.
void OpenPickerWindow();
// Creates every control of the table in order.
void CreatePickerControls();
// Deletes the window with its controls and drops every queued event.
void ClosePickerWindow();

QWidget* PickerWindowWidget();

} // namespace palette
