#include "digit_shaping.h"
#include "digit_shaping_testing.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <algorithm>

namespace palette {
namespace {

constexpr char16_t checkedCharacters[] = u"-0123456789";
constexpr int checkedCount = int(std::size(checkedCharacters)) - 1;

// A sequence in which every ordered pair of the checked characters stands side
// by side exactly once (a de Bruijn sequence, by Martin's rule: append the
// highest character that makes no pair twice): one short layout checks them all.
QString EveryPair()
{
    QString pairs(1, QChar(checkedCharacters[0]));
    bool used[checkedCount][checkedCount] = {};
    int last = 0;
    for (;;) {
        int next = checkedCount - 1;
        while (next >= 0 && used[last][next])
            --next;
        if (next < 0)
            return pairs;
        used[last][next] = true;
        pairs += QChar(checkedCharacters[next]);
        last = next;
    }
}

// A layout's glyph runs, one per font it fell back to, in the order of their
// first glyph: Qt hands them out in no fixed order.
QList<QGlyphRun> LaidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    std::sort(runs.begin(), runs.end(), [](const QGlyphRun& a, const QGlyphRun& b) {
        const auto first = [](const QGlyphRun& run) { return run.positions().value(0).x(); };
        return first(a) < first(b);
    });
    return runs;
}

QFont WithShaping(QFont font, bool shaped)
{
    // No strategy at all is the default one: one font, one key.
    int others = font.styleStrategy() & ~QFont::PreferNoShaping;
    if (others == 0)
        others = QFont::PreferDefault;
    font.setStyleStrategy(QFont::StyleStrategy(shaped ? others : others | QFont::PreferNoShaping));
    return font;
}

QHash<QString, bool>& Checked()
{
    static QHash<QString, bool> checked;
    return checked;
}

bool Check(const QFont& shapedFont)
{
    const QString text = EveryPair();
    return SameGlyphs(LaidOut(text, shapedFont), LaidOut(text, WithShaping(shapedFont, false)));
}

} // namespace

bool SameGlyphs(const QList<QGlyphRun>& shaped, const QList<QGlyphRun>& unshaped)
{
    return std::equal(shaped.begin(), shaped.end(), unshaped.begin(), unshaped.end(),
        [](const QGlyphRun& a, const QGlyphRun& b) {
            return a.glyphIndexes() == b.glyphIndexes() && a.positions() == b.positions()
                && a.rawFont().familyName() == b.rawFont().familyName()
                && a.rawFont().styleName() == b.rawFont().styleName();
        });
}

void RememberDigitCheck(const QFont& font, bool same)
{
    Checked().insert(WithShaping(font, true).key(), same);
}

bool IsAsciiDigits(const QString& text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool DigitsLookTheSameUnshaped(const QFont& font)
{
    const QFont shaped = WithShaping(font, true);
    const QString key = shaped.key();
    const auto known = Checked().constFind(key);
    if (known != Checked().constEnd())
        return *known;
    const bool same = Check(shaped);
    RememberDigitCheck(shaped, same);
    return same;
}

} // namespace palette
