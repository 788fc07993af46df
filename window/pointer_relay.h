#pragma once

// Leaves the pointer free after a press on a control that does not hold the
// mouse by itself.

class QWidget;

namespace palette {

// From now on a press on `control` (the window's background, a label, a
// frame, the container) does not keep the moves that follow: with buttons
// held, each move goes to the canvas under the pointer, if any.
void LeavePointerFree(QWidget* control);

} // namespace palette
