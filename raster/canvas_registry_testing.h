#pragma once

// Test-only: a look at the canvas buffers the window layer attached.

#include "surface.h"

#include <cstdint>

namespace palette {

// The attached buffer, or null.
const Surface* CanvasSurface(std::int32_t control);

} // namespace palette
