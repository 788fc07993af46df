#pragma once

// What a screen reader is told at the end of each pass, the handling of one
// input: what changed of the pictures' and the swatch's readings since it
// was last told, then the texts the pass wrote (event_order.h), and the
// chosen colour once it has settled (color_announcement.h). All of it at
// the calm pace (calm_updates.h). The loop ends a pass at every wait.

namespace palette {

// Free while no assistive technology listens.
void TellPassEnd();

} // namespace palette
