#pragma once

// Asks the X server itself where the keyboard focus is. Qt deactivates its
// window when the focus has not come back soon after a grab, a popup's for
// example; on a loaded machine that wait runs out although the server never
// moved the focus, and only the server can tell the two apart.

namespace palette {

// True when the X server's input focus is on one of this program's windows;
// false elsewhere, and where there is no X server.
bool ServerFocusIsOurs();

} // namespace palette
