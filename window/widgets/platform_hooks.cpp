/*
 * Holds one process-wide set of hooks, built empty on first use; setting one copies every field
 * over it.
 */
#include "platform_hooks.h"

namespace palette {
namespace {

PlatformHooks& Hooks()
{
    static PlatformHooks hooks;
    return hooks;
}

} // namespace

void SetPlatformHooks(const PlatformHooks& hooks)
{
    Hooks() = hooks;
}

const PlatformHooks& CurrentPlatformHooks()
{
    return Hooks();
}

} // namespace palette
