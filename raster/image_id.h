#pragma once

#include <cstdint>

namespace palette {

// Names an off-screen image; 0 means "no image".
using ImageId = std::int32_t;

} // namespace palette
