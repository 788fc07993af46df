#pragma once

// The canvas buffers that drawing blocks can open, by control number. The
// window layer attaches each canvas control's buffer; the drawing layer looks
// it up when a block begins and calls `show` when a block on it ends.

#include "surface.h"

#include <cstdint>
#include <functional>

namespace palette {

struct CanvasEntry {
    Surface* surface = nullptr;
    std::function<void()> show;
};

void AttachCanvas(std::int32_t control, Surface* surface, std::function<void()> show);
void DetachCanvas(std::int32_t control);
// The attached entry, or null.
const CanvasEntry* FindCanvas(std::int32_t control);

} // namespace palette
