/*
 * Maps control numbers to a canvas buffer and the callback that shows it. Attaching again replaces
 * the earlier entry, detaching removes it, and lookups give null for unknown controls.
 */
#include "canvas_registry.h"
#include "canvas_registry_testing.h"

#include <map>
#include <utility>

namespace palette {
namespace {

std::map<std::int32_t, CanvasEntry>& Canvases()
{
    // Built on first use, so other files' static setup can attach before this one runs.
    static std::map<std::int32_t, CanvasEntry> canvases;
    return canvases;
}

} // namespace

void AttachCanvas(std::int32_t control, Surface* surface, std::function<void()> show)
{
    Canvases()[control] = CanvasEntry{surface, std::move(show)};
}

void DetachCanvas(std::int32_t control)
{
    Canvases().erase(control);
}

const CanvasEntry* FindCanvas(std::int32_t control)
{
    const auto it = Canvases().find(control);
    // The pointer stays valid until the control is detached.
    return it == Canvases().end() ? nullptr : &it->second;
}

const Surface* CanvasSurface(std::int32_t control)
{
    const CanvasEntry* entry = FindCanvas(control);
    return entry ? entry->surface : nullptr;
}

} // namespace palette
