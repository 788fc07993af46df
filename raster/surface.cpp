/*
 * Out-of-line Surface members: construction, checked pixel reads, taking the marked rows, and copy
 * bookkeeping. Any write flags the stamp as old, so Stamp() draws a new number; NoteCopy() stores
 * the source's stamp and place for RowsToCopy() to match.
 */
#include "surface.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>

namespace palette {

// Negative sizes become 0, and every row starts marked, so the first show takes all of them.
Surface::Surface(std::int32_t width, std::int32_t height, PackedRgb fill)
    : m_width(width > 0 ? width : 0)
    , m_height(height > 0 ? height : 0)
    , m_words(std::size_t(m_width) * std::size_t(m_height), ToPixelWord(fill))
    , m_marked{0, m_height}
{
}

PackedRgb Surface::Pixel(std::int32_t x, std::int32_t y) const
{
    assert(x >= 0 && x < m_width);
    return FromPixelWord(Row(y)[x]);
}

RowSpan Surface::TakeMarkedRows()
{
    return std::exchange(m_marked, RowSpan{});
}

std::uint64_t Surface::Stamp() const
{
    static std::atomic<std::uint64_t> lastStamp = 0;
    if (m_stampIsOld) {
        m_stamp = ++lastStamp;
        m_stampIsOld = false;
    }
    return m_stamp;
}

void Surface::NoteCopy(const Surface& source, std::int64_t x, std::int64_t y)
{
    m_copiedFrom = {source.Stamp(), x, y};
    m_writtenTop = std::numeric_limits<std::int32_t>::max();
    m_writtenBottom = 0;
}

RowSpan Surface::RowsToCopy(const Surface& source, std::int64_t x, std::int64_t y) const
{
    const CopyOrigin& origin = m_copiedFrom;
    // A real stamp is at least 1, so 0 means no copy was noted.
    if (origin.stamp != 0 && origin.stamp == source.Stamp() && origin.x == x && origin.y == y)
        return m_writtenTop < m_writtenBottom ? RowSpan{m_writtenTop, m_writtenBottom} : RowSpan{};
    return {0, m_height};
}

} // namespace palette
