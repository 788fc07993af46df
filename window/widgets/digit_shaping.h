#pragma once

// Whether a text of digits may be laid out without the text shaper, which
// costs most of a new number's layout, and still look the same.

#include <QFont>
#include <QString>

namespace palette {

// Only ASCII digits: what the fields show on every pick and what users type most.
bool IsAsciiDigits(const QString& text);

// True when `font` lays out every digit, and every pair of digits and minus
// signs side by side, to the same glyphs at the same places with and without
// the shaper. Pair kerning and substitutions between two characters are what
// fonts apply to digits; each would show as another glyph or place. Checked
// once per font and remembered.
bool DigitsLookTheSameUnshaped(const QFont& font);

} // namespace palette
