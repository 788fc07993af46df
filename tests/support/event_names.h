/*
 * Maps each ControlEventKind and EventCode to its enumerator name for test messages and logs.
 * AllControlEventKinds lists every event kind so that tests can loop over all of them.
 */
#pragma once

// Readable names of the window layer's event codes and kinds, for test
// output and logs.

#include "picker_types.h"

namespace palette {

inline constexpr ControlEventKind AllControlEventKinds[] = {ControlEventKind::LeftButtonDown,
    ControlEventKind::MouseMove, ControlEventKind::TextChange, ControlEventKind::FocusLost,
    ControlEventKind::OtherKind};

constexpr const char* ToString(ControlEventKind kind)
{
    switch (kind) {
    case ControlEventKind::LeftButtonDown: return "LeftButtonDown";
    case ControlEventKind::MouseMove: return "MouseMove";
    case ControlEventKind::TextChange: return "TextChange";
    case ControlEventKind::FocusLost: return "FocusLost";
    case ControlEventKind::OtherKind: return "OtherKind";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

constexpr const char* ToString(EventCode code)
{
    switch (code) {
    case EventCode::NoEvent: return "NoEvent";
    case EventCode::ControlNotice: return "ControlNotice";
    case EventCode::CloseRequest: return "CloseRequest";
    case EventCode::WindowNotice: return "WindowNotice";
    }
    return "?";
}

} // namespace palette
