#pragma once

// Output that waits for the end of a pass, the handling of one input, as a
// repaint through Qt does: what a widget shows past Qt's backing store (see
// platform.h) without being under the pointer, such as the swatch's
// new colour. It then goes to the display server in one write with the
// window's own repaint, and nothing of it comes before the canvas that
// follows the pointer.

#include <functional>

class QObject;

namespace palette {

// `show` runs when the pass ends, before the window's repaint, unless `owner`
// is gone by then. It queues its output on the display connection without
// writing it.
void ShowAtPassEnd(QObject* owner, std::function<void()> show);

// Has the pass end run Qt's pending repaints even where no show waits.
void RepaintAtPassEnd();

// Ends the pass: runs what waits for its end, then Qt's pending repaints, and
// writes whatever is still queued. Free when nothing waits.
void EndPass();

} // namespace palette
