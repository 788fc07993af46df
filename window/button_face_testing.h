#pragma once

// Test-only: a fixed button-face colour, so pictures can be compared with
// references whatever the desktop's theme.

#include "color_model.h"

#include <optional>

namespace palette {

// While set, ButtonFaceColor returns this instead of the desktop's colour.
void SetButtonFaceOverride(std::optional<PackedRgb> color);

} // namespace palette
