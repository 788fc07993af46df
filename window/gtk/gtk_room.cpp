#include "gdk_display_loss.h"
#include "platform_room.h"

namespace palette {

// Qt loads its GTK platform theme on GNOME and similar desktops, for the
// desktop's font and colours; GDK comes with it, on any platform.
extern const PlatformRoom GtkRoom{nullptr, EndQuietlyOnGdkDisplayLoss, nullptr};

} // namespace palette
