#pragma once

// The order in which a listener hears what one piece of input changed.
// Qt tells a field's selection before the focus that moved it there, and
// the selection a field drops as the focus leaves it: a screen reader reads
// both out as news before it says where the focus went. Qt also tells the
// program's own writes of whole texts as they happen, before the readings
// of the pictures they follow (told at the end of the pass).

class QAccessibleEvent;

namespace palette {

// Whether the event waits: the selection of the field a focus move enters
// waits for the focus, that of the field it leaves is not told at all; a
// whole text written (and the caret that moved with it) waits for the end
// of the pass.
bool KeepBack(const QAccessibleEvent& event);
// After an event was told: a focus releases the selection of the field it entered.
void AfterTold(const QAccessibleEvent& event);
// Tells the texts written during the pass, and whatever else still waits.
void TellKeptBack();
// Drops what waits.
void DropKeptBack();

} // namespace palette
