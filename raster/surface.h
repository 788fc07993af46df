#pragma once

// A Surface is a plain grid of 24-bit pixels, independent of any toolkit.
// Layout: width x height 32-bit words, top row first, each row left to right
// with no padding (stride = width). A word holds 0xFFRRGGBB, Qt's RGB32 order,
// so a canvas can show it without converting; the top byte is always 0xFF and
// is not alpha. The origin is the top-left pixel, x grows right, y down. Every
// write replaces the pixel; nothing blends.

#include "color_model.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <vector>

namespace palette {

// Rows top <= y < bottom.
struct RowSpan {
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    bool IsEmpty() const { return top >= bottom; }
};

class Surface {
public:
    Surface() = default;
    Surface(std::int32_t width, std::int32_t height, PackedRgb fill);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }

    // The pixel at (x, y), which must lie inside.
    PackedRgb Pixel(std::int32_t x, std::int32_t y) const;

    // Row y, which must lie inside: a wrong row would write past the buffer.
    // Taken for writing, so the row counts as changed from here on.
    std::uint32_t* Row(std::int32_t y) { return Rows(y, y + 1); }
    // Rows top <= y < bottom, which must lie inside, taken for writing at
    // once: the first row's words, each further row Width() words on.
    std::uint32_t* Rows(std::int32_t top, std::int32_t bottom)
    {
        assert(top >= 0 && top < bottom && bottom <= m_height);
        m_stampIsOld = true;
        m_writtenTop = std::min(m_writtenTop, top);
        m_writtenBottom = std::max(m_writtenBottom, bottom);
        return m_words.data() + std::size_t(top) * std::size_t(m_width);
    }
    const std::uint32_t* Row(std::int32_t y) const
    {
        assert(y >= 0 && y < m_height);
        return m_words.data() + std::size_t(y) * std::size_t(m_width);
    }
    const std::uint32_t* Bits() const { return m_words.data(); }

    // The rows that drawing on a canvas may have changed since they were last
    // taken for showing; every row at first. Spans are clipped to the surface.
    // Inline: every drawing call marks its rows.
    void MarkRows(std::int64_t top, std::int64_t bottom)
    {
        top = std::max<std::int64_t>(top, 0);
        bottom = std::min<std::int64_t>(bottom, m_height);
        if (top >= bottom)
            return;
        if (m_marked.IsEmpty()) {
            m_marked = {std::int32_t(top), std::int32_t(bottom)};
            return;
        }
        m_marked.top = std::min(m_marked.top, std::int32_t(top));
        m_marked.bottom = std::max(m_marked.bottom, std::int32_t(bottom));
    }
    RowSpan TakeMarkedRows();

    // Names the pixels as they are now: two surfaces with the same stamp hold
    // the same pixels, and a surface gets a new stamp once it has been written.
    std::uint64_t Stamp() const;

    // Copying an image to the place it was copied to before needs to look only
    // at the rows written since: NoteCopy() records the copy, and until the
    // next one RowsToCopy() gives those rows for the same source and place,
    // every row for any other.
    void NoteCopy(const Surface& source, std::int64_t x, std::int64_t y);
    RowSpan RowsToCopy(const Surface& source, std::int64_t x, std::int64_t y) const;

private:
    struct CopyOrigin {
        std::uint64_t stamp = 0; // none
        std::int64_t x = 0;
        std::int64_t y = 0;
    };

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::uint32_t> m_words;
    RowSpan m_marked;
    mutable std::uint64_t m_stamp = 0; // none yet
    mutable bool m_stampIsOld = true;
    // Rows written since the last copy into the surface; none while top > bottom.
    std::int32_t m_writtenTop = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_writtenBottom = 0;
    CopyOrigin m_copiedFrom;
};

// Conversions between the colour word of the drawing operations and a stored pixel.
constexpr std::uint32_t ToPixelWord(PackedRgb c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr PackedRgb FromPixelWord(std::uint32_t w)
{
    return ((w >> 16) & 0xFFu) | (w & 0xFF00u) | ((w & 0xFFu) << 16);
}

} // namespace palette
