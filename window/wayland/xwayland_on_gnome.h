#pragma once

// On GNOME, mutter draws no title bar for Wayland clients, and the one Qt's
// wayland platform draws itself offers minimise and maximise to a window
// that allows neither, and looks unlike every other window there. Through
// XWayland mutter draws GNOME's own title bar and honours the window's
// hints: a caption and a close box, and no maximising a fixed size.

namespace palette {

// Before the application exists: asks Qt for X11 first on GNOME where
// XWayland's display is there, unless the user has named a platform.
void PreferXWaylandOnGnome();

} // namespace palette
