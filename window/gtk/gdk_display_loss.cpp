#include "gdk_display_loss.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

namespace palette {
namespace {

// How GTK 3 words the end of its connection before it exits, on Wayland
// (messages) and on X11 (a debug line).
constexpr const char* lostDisplayWords[] = {
    "Error reading events from display",
    "Error flushing display",
    "dispatching to Wayland display",
    "Lost connection to Wayland compositor",
    "Fatal IO error",
};

// Whether a message GDK logged is its last word on a lost display.
bool GdkDisplayLost(const char* message)
{
    if (!message)
        return false;
    for (const char* words : lostDisplayWords) {
        if (std::strstr(message, words))
            return true;
    }
    return false;
}

// A text field of a log entry; null where the entry has none.
const char* Field(const GLogField* fields, gsize count, const char* key)
{
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].length < 0)
            return static_cast<const char*>(fields[i].value);
    }
    return nullptr;
}

// GDK logs through GLib's structured log, which only a writer sees; every
// other entry goes on to GLib's own writer.
GLogWriterOutput EndIfDisplayLost(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const char* domain = Field(fields, count, "GLIB_DOMAIN");
    // GDK exits right after this word: no exit handlers, which would only
    // meet the same broken connection.
    if (domain && std::strcmp(domain, "Gdk") == 0 && GdkDisplayLost(Field(fields, count, "MESSAGE")))
        std::_Exit(0);
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

void EndQuietlyOnGdkDisplayLoss()
{
    // GLib takes one writer for the life of the process.
    static const bool installed = (g_log_set_writer_func(EndIfDisplayLost, nullptr, nullptr), true);
    static_cast<void>(installed);
}

} // namespace palette
