#pragma once

// The chosen colour, said once when it settles: after a press or drag on
// the pictures once no mouse button is held, after a typed value once
// typing has paused or the focus has left the field; never for each move
// or keystroke. "Red 199, green 127, blue 127", politely where Qt can say
// so (6.8 and later), as a notification that shows before.

class QAccessibleEvent;
class QWidget;

namespace palette {

// Follows the typing into fields and the moves of the focus.
void NoteForAnnouncement(const QAccessibleEvent& event);
// Says the colour the swatch shows if it has settled and differs from the
// one said last. The colour a swatch first shows is not news.
void AnnounceWhenSettled(QWidget* swatch);

} // namespace palette
