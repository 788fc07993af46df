#pragma once

// Process entry: start-up, event loop and shutdown.

#include "picker_types.h"

namespace palette {

// Sets the start-up colour, opens the window with all its controls, calls
// `init` once, then hands every control event to `handle` until the user
// closes the window. Either hook may be null. Always returns 0.
int RunPicker(InitHook init, EventHook handle);

} // namespace palette
