#pragma once

// For tests: the clock the spacing of accessibility updates goes by.

#include <cstdint>

namespace palette {

using CalmUpdatesClock = std::int64_t (*)(); // milliseconds

// Null restores the steady clock.
void SetCalmUpdatesClock(CalmUpdatesClock now);

} // namespace palette
