#pragma once

// How assistive technology sees the picker's own widgets: the canvases, the
// labels, the edit fields and the window. One factory for them all.

namespace palette {

// Makes Qt ask here for the interfaces of those widgets. Call it before the
// window opens; later calls do nothing.
void InstallAccessibleFactory();

} // namespace palette
