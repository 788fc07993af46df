/*
 * Checks that raster::CopySurface, run a second time onto the same target at the same place, still
 * produces the whole image and reports every row it changed, whatever happened to either surface
 * in between. Each data row supplies a lambda that writes, replaces or copies into the pair after
 * a first copy of a 6 x 7 striped source onto a white 10 x 12 target at (1, 2). The test snapshots
 * the target, copies again and compares every pixel. Pixels inside the placed rectangle must match
 * the source, and the rest must match the snapshot. Any row whose pixels differ from the snapshot
 * must lie in the returned span.
 */
#include "primitives.h"
#include "surface.h"

#include <QTest>

#include <functional>

using namespace palette;

// Copying an image again to where it was copied before looks only at the rows
// written since. Whatever happened in between, the copy must still come out
// whole, and it must still report every row it changed.
class TestRepeatedCopy : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsWhole_data();
    void secondCopyIsWhole();
};

// Both surfaces sit together so a data-row lambda can write to or replace either one before the
// second copy.
struct Pair {
    Surface target;
    Surface source;
};
using Between = std::function<void(Pair& pair)>;
Q_DECLARE_METATYPE(Between)

namespace {

constexpr int width = 10;
constexpr int height = 12;
constexpr int placeX = 1;
constexpr int placeY = 2;

// Every pixel of one stripe surface is distinct, holding y * 16 + x + offset under a full top
// byte; at (2, 3) with offset 0 the low bits are 0x32, and offset 0x40 gives the same layout with
// different values.
Surface Stripes(std::uint32_t offset)
{
    Surface surface(6, 7, 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.Row(y)[x] = 0xFF000000u | std::uint32_t(y * 16 + x + offset);
    return surface;
}

// Rows top up to top + rows are filled across the full width, so a whole band of the surface
// changes at once.
void Fill(Surface& surface, std::int64_t top, std::int64_t rows, std::uint32_t word)
{
    raster::FillRect(surface, {0, top, surface.Width(), top + rows}, word);
}

} // namespace

void TestRepeatedCopy::secondCopyIsWhole_data()
{
    QTest::addColumn<Between>("between");

    QTest::newRow("nothing") << Between([](Pair&) {});
    QTest::newRow("target written") << Between([](Pair& p) { Fill(p.target, 4, 2, 0xFF0000FF); });
    QTest::newRow("target written twice") << Between([](Pair& p) {
        Fill(p.target, 3, 1, 0xFF0000FF);
        Fill(p.target, 7, 1, 0xFF00FF00);
    });
    QTest::newRow("source written") << Between([](Pair& p) { Fill(p.source, 5, 1, 0xFFFF0000); });
    // The target becomes a different surface that never held the first copy.
    QTest::newRow("target replaced") << Between([](Pair& p) { p.target = Surface(width, height, 0x123456); });
    QTest::newRow("source replaced") << Between([](Pair& p) { p.source = Stripes(0x40); });
    // The target is overwritten by a separate surface of another colour, so none of its rows carry
    // the first copy.
    QTest::newRow("target copied over from a stale copy") << Between([](Pair& p) {
        Surface before(width, height, 0x654321);
        p.target = before;
    });
    QTest::newRow("copied elsewhere in between") << Between([](Pair& p) {
        raster::CopySurface(p.target, p.source, placeX + 2, placeY + 1);
    });
    QTest::newRow("another source in between") << Between([](Pair& p) {
        raster::CopySurface(p.target, Stripes(0x80), placeX, placeY);
    });
    // The target serves as its own source, shifted by one pixel each way.
    QTest::newRow("copied onto itself") << Between([](Pair& p) { raster::CopySurface(p.target, p.target, 1, 1); });
}

void TestRepeatedCopy::secondCopyIsWhole()
{
    QFETCH(Between, between);

    // The target starts white and the first copy places Stripes(0) at (1, 2).
    Pair pair{Surface(width, height, 0xFFFFFF), Stripes(0)};
    raster::CopySurface(pair.target, pair.source, placeX, placeY);
    between(pair);
    // The snapshot comes after the lambda, so both the expected pixels outside the placed
    // rectangle and the changed rows are judged against the state just before the second copy.
    const Surface before = pair.target;

    const RowSpan changed = raster::CopySurface(pair.target, pair.source, placeX, placeY);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With a 6 x 7 source at (1, 2), the placed rectangle covers columns 1 to 6 and rows 2
            // to 8.
            const bool placed = x >= placeX && x < placeX + pair.source.Width() && y >= placeY
                                && y < placeY + pair.source.Height();
            const PackedRgb expected
                = placed ? pair.source.Pixel(x - placeX, y - placeY) : before.Pixel(x, y);
            QCOMPARE(pair.target.Pixel(x, y), expected);
            // Only rows that actually differ must fall in [top, bottom); the span may also include
            // rows that came out unchanged.
            if (pair.target.Pixel(x, y) != before.Pixel(x, y))
                QVERIFY2(y >= changed.top && y < changed.bottom, qPrintable(QString("row %1").arg(y)));
        }
    }
}

QTEST_APPLESS_MAIN(TestRepeatedCopy)
#include "tst_repeated_copy.moc"
