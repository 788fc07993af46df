#pragma once

#include <algorithm>
#include <cstdint>

namespace palette {

// Holds an integer on the 0 to 255 scale of a colour component.
constexpr std::int32_t ClampComponent(std::int32_t v) { return std::clamp(v, 0, 255); }

} // namespace palette
