#pragma once

// For tests: the comparison behind the digit check, and a font's verdict set
// in advance, for a font where the shaper changes digits.

#include "digit_shaping.h"

#include <QGlyphRun>
#include <QList>

namespace palette {

// The same glyphs of the same fonts at the same places, run by run.
bool SameGlyphs(const QList<QGlyphRun>& shaped, const QList<QGlyphRun>& unshaped);
// What DigitsLookTheSameUnshaped answers for `font` from now on.
void RememberDigitCheck(const QFont& font, bool same);

} // namespace palette
