#pragma once

// The pixel operations behind the drawing layer, on one Surface and free of
// any toolkit. Each clips to the surface first and returns early when nothing
// is left. Coordinates are 64-bit so that x + width never overflows; colours
// are pixel words (see surface.h).

#include "pixel_rect.h"
#include "surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace palette::raster {

inline PixelRect Bounds(const Surface& surface) { return {0, 0, surface.Width(), surface.Height()}; }

// Inline, as are the straight lines below: the lightness bar draws 255 lines a pass.
inline void FillRect(Surface& surface, const PixelRect& rect, std::uint32_t word)
{
    const PixelRect clip = rect.Intersected(Bounds(surface));
    if (clip.IsEmpty())
        return;
    const auto count = std::size_t(clip.right - clip.left);
    const auto stride = std::size_t(surface.Width());
    std::uint32_t* row = surface.Rows(std::int32_t(clip.top), std::int32_t(clip.bottom)) + clip.left;
    for (auto y = clip.top; y < clip.bottom; ++y, row += stride)
        std::fill_n(row, count, word);
}
// Pixel (x, y) only when it lies inside. Inline: the field plane sets every pixel this way.
inline void SetPixel(Surface& surface, std::int64_t x, std::int64_t y, std::uint32_t word)
{
    if (x >= 0 && y >= 0 && x < surface.Width() && y < surface.Height())
        surface.Row(std::int32_t(y))[x] = word;
}
// Source pixel (u, v) replaces (x + u, y + v). The source may be the target.
// Returns the target rows that changed.
RowSpan CopySurface(Surface& target, const Surface& source, std::int64_t x, std::int64_t y);
// A line that is neither horizontal nor vertical, for DrawLine().
void DrawSlopedLine(Surface& surface, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                    std::uint32_t word);
// Both ends included. Exact for horizontal, vertical and 45-degree lines;
// other slopes step one pixel along the longer axis, rounding the shorter.
// The end points must differ by less than 2^32 in each axis.
inline void DrawLine(Surface& surface, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     std::uint32_t word)
{
    if (y1 == y2)
        FillRect(surface, {std::min(x1, x2), y1, std::max(x1, x2) + 1, y1 + 1}, word);
    else if (x1 == x2)
        FillRect(surface, {x1, std::min(y1, y2), x1 + 1, std::max(y1, y2) + 1}, word);
    else
        DrawSlopedLine(surface, x1, y1, x2, y2, word);
}
// Paints the 4-connected region around (x, y) of pixels whose word is not
// `border`; nothing when (x, y) is outside or is a border pixel.
void FloodFill(Surface& surface, std::int64_t x, std::int64_t y, std::uint32_t border, std::uint32_t fill);

} // namespace palette::raster
