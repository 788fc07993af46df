#pragma once

// The red, green and blue fields, in that order, and the channel of the
// picker's state that each one fills.

#include "control_numbers.h"
#include "picker_types.h"

#include <cstdint>

namespace palette {

struct RgbField {
    std::int32_t control;
    std::int32_t PickerState::*channel;
};

inline constexpr RgbField rgbFields[] = {
    {RedEdit, &PickerState::red},
    {GreenEdit, &PickerState::green},
    {BlueEdit, &PickerState::blue},
};

} // namespace palette
