#pragma once

// The order in which a listener hears what one piece of input changed.
// Qt tells a field's selection before the focus that moved it there, and
// the selection a field drops as the focus leaves it: a screen reader reads
// both out as news before it says where the focus went. When the program
// writes a field's whole text, Qt tells the caret the write moves to the
// end first, which a screen reader reads out as the user's own move, and
// the text at once, before the readings of the pictures it follows (told
// at the end of the pass).

class QAccessibleEvent;

namespace palette {

// Whether the event waits, or is not told: the selection of the field a
// focus move enters waits for the focus, that of the field it leaves is
// not told; a caret or selection move waits for the next event, and a
// caret goes untold if that is a write of its field's whole text; a whole
// text written waits for the end of the pass.
bool KeepBack(const QAccessibleEvent& event);
// After an event was told: a focus releases the selection of the field it entered.
void AfterTold(const QAccessibleEvent& event);
// At the end of a pass: tells what still waits, the texts written last.
void TellKeptBack();
// Drops what waits.
void DropKeptBack();

} // namespace palette
