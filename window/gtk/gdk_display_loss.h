#pragma once

// GDK ends the process with code 1 when its own display connection breaks,
// after a last word through GLib's log. Qt's GTK platform theme opens that
// connection beside Qt's, so either may notice a lost display first.

namespace palette {

// From then on GDK's last word on a lost display ends the program as any
// lost display does: quietly, with code 0.
void EndQuietlyOnGdkDisplayLoss();

} // namespace palette
