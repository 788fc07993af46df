#include "gdk_display_loss.h"
#include "platform_room.h"

namespace palette {
namespace {

// Qt loads its GTK platform theme on GNOME and similar desktops, for the
// desktop's font and colours; GDK comes with it, on any platform.
void BeforeApplication()
{
    EndQuietlyOnGdkDisplayLoss();
}

} // namespace

extern const PlatformRoom GtkRoom{nullptr, BeforeApplication, nullptr};

} // namespace palette
