#pragma once

#include <algorithm>
#include <cstdint>

namespace palette {

// A rectangle of pixels, half-open: left <= x < right, top <= y < bottom.
// 64-bit, so that a 32-bit position plus a 32-bit extent never overflows.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    PixelRect Intersected(const PixelRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
    }
};

// -1 for a negative value, 1 otherwise (0 included): the step of a walk from 0 to v.
constexpr std::int64_t Sign(std::int64_t v) { return v < 0 ? -1 : 1; }

} // namespace palette
