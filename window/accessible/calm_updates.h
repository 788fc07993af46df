#pragma once

// What a listening screen reader hears while values change fast. Each
// control's description, value and text changes pass at most once per
// 100 ms each; the latest one held back follows once that time has passed,
// so what is heard last is current. What a screen reader reads when it asks
// is untouched: only the change events are spaced out.

#include <cstdint>

class QAccessibleEvent;

namespace palette {

// Takes Qt's accessibility updates in front of the platform's bridge (and of
// any handler installed before, which it passes them on to). They go
// through their order (event_order.h) and the spacing.
void StartCalmUpdates();
// Sends what is due; the loop calls it at every wait. Free while no
// assistive technology listens.
void SendDueUpdates();
// Gives the updates back to the handler found at the start, dropping what is held.
void StopCalmUpdates();

// An event in its place: through the spacing to the bridge.
void TellCalmly(QAccessibleEvent* event);
// The clock the spacing goes by, in milliseconds.
std::int64_t CalmNow();

} // namespace palette
