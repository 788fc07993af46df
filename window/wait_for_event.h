#pragma once

// The loop's wait for the next event, and the event it returned last.

#include "picker_types.h"

#include <cstdint>

namespace palette {

// Returns the oldest queued event, or processes platform input for at most
// `timeoutMs` and returns the first event it produces; NoEvent on time-out.
EventCode WaitForEvent(std::int32_t timeoutMs);

// The record of the event WaitForEvent returned last; empty after NoEvent.
const ControlEvent& CurrentEvent();

// Part of closing the window: stops the wake timer, empties the queue and
// the current event.
void StopWaiting();

} // namespace palette
