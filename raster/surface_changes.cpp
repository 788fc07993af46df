#include "surface_changes.h"

#include <algorithm>
#include <cstring>

namespace palette {
namespace {

// Words compared per step: a comparison of a fixed small size compiles to a
// few wide loads, so a changed row's far-off difference is found in few steps.
constexpr std::int32_t Block = 8;

bool BlockDiffers(const std::uint32_t* a, const std::uint32_t* b)
{
    return std::memcmp(a, b, Block * sizeof *a) != 0;
}

// The first and the last word where two rows of `width` words differ; they must differ somewhere.
std::int32_t FirstDifference(const std::uint32_t* a, const std::uint32_t* b, std::int32_t width)
{
    std::int32_t i = 0;
    while (i + Block <= width && !BlockDiffers(a + i, b + i))
        i += Block;
    while (a[i] == b[i])
        ++i;
    return i;
}

std::int32_t LastDifference(const std::uint32_t* a, const std::uint32_t* b, std::int32_t width)
{
    std::int32_t end = width;
    while (end - Block >= 0 && !BlockDiffers(a + end - Block, b + end - Block))
        end -= Block;
    std::int32_t i = end - 1;
    while (a[i] == b[i])
        --i;
    return i;
}

} // namespace

PixelRect TakeChanges(const Surface& drawn, Surface& shown, RowSpan rows)
{
    const std::int32_t width = drawn.Width();
    std::int32_t left = width, right = -1, top = -1, bottom = -1;
    const std::int32_t begin = std::max(rows.top, 0);
    const std::int32_t end = std::min(rows.bottom, drawn.Height());
    if (begin >= end)
        return {};
    // Taken for writing once for the span rather than row by row.
    std::uint32_t* to = shown.Rows(begin, end);
    for (std::int32_t y = begin; y < end; ++y, to += width) {
        const std::uint32_t* from = drawn.Row(y);
        if (std::memcmp(from, to, std::size_t(width) * sizeof *from) == 0)
            continue;
        const std::int32_t first = FirstDifference(from, to, width);
        const std::int32_t last = LastDifference(from, to, width);
        std::copy(from + first, from + last + 1, to + first);
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return {};
    return {left, top, right + 1, bottom + 1};
}

} // namespace palette
