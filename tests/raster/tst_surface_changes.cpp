/*
 * Tests TakeChanges, which compares a drawn picture with the screen's copy over a span of rows. It
 * returns the bounding box of the pixels that differ and writes those rows of the picture into the
 * screen's copy. The first test builds 5-wide pictures with art::FromArt and checks the box, the
 * copied rows and that a second call finds nothing. The second test puts one or two changed pixels
 * in every column pair of a one-row surface, at widths chosen around step boundaries, and checks
 * that the left and right edges are exact.
 */
#include "pixel_art.h"
#include "surface_changes.h"

#include <QTest>

#include <algorithm>

using namespace palette;

// QTest data columns need a registered metatype, so std::string must be declared before it can be
// a column.
Q_DECLARE_METATYPE(std::string)

class TestSurfaceChanges : public QObject {
    Q_OBJECT

private slots:
    void changedPixelsAreFoundAndTaken_data();
    void changedPixelsAreFoundAndTaken();
    void everyColumnPairIsFoundAtAnyWidth_data();
    void everyColumnPairIsFoundAtAnyWidth();
};

void TestSurfaceChanges::changedPixelsAreFoundAndTaken_data()
{
    QTest::addColumn<std::string>("shown");
    QTest::addColumn<std::string>("drawn");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<QRect>("changed");

    // 5 x 4 pictures; the rectangle is the bounding box of the differing pixels.
    QTest::newRow("nothing changed") << std::string("....." "....." "....." ".....")
                                     << std::string("....." "....." "....." ".....") << 0 << 4 << QRect();
    QTest::newRow("one pixel") << std::string("....." "....." "....." ".....")
                               << std::string("....." "..#.." "....." ".....") << 0 << 4 << QRect(2, 1, 1, 1);
    QTest::newRow("top-left and bottom-right corners")
        << std::string("....." "....." "....." ".....")
        << std::string("#...." "....." "....." "....#") << 0 << 4 << QRect(0, 0, 5, 4);
    // The box covers the mark's old place and its new place, so it spans columns 0 to 4 and rows 0
    // to 3.
    QTest::newRow("a mark moves: old and new place")
        << std::string("##..." "##..." "....." ".....")
        << std::string("....." "....." "...##" "...##") << 0 << 4 << QRect(0, 0, 5, 4);
    // Left and right come from different rows: column 1 in row 0 and column 3 in row 3 give x 1
    // with width 3.
    QTest::newRow("rows apart, columns inside")
        << std::string("....." "....." "....." ".....")
        << std::string(".#..." "....." "....." "...#.") << 0 << 4 << QRect(1, 0, 3, 4);
    QTest::newRow("near-black is a change") << std::string("#####" "#####" "#####" "#####")
                                            << std::string("#####" "#####" "##k##" "#####")
                                            << 0 << 4 << QRect(2, 2, 1, 1);
    // The span's end row is exclusive: rows 1 and 2 are compared, so (0, 0) in row 0 and (4, 3) in
    // row 3 are both missed and only (2, 1) is found.
    QTest::newRow("rows outside the span are not looked at")
        << std::string("....." "....." "....." ".....")
        << std::string("#...." "..#.." "....." "....#") << 1 << 3 << QRect(2, 1, 1, 1);
    // End row 99 is clipped to the picture's 4 rows, so row 3's pixel is still found.
    QTest::newRow("a span past the bottom is clipped") << std::string("....." "....." "....." ".....")
                                                       << std::string("....." "....." "....." "#....")
                                                       << 2 << 99 << QRect(0, 3, 1, 1);
    // Changes in the last column only, in rows 0 and 1, give QRect(4, 0, 1, 2).
    QTest::newRow("last column only") << std::string("....." "....." "....." ".....")
                                      << std::string("....r" "....g" "....." ".....") << 0 << 4 << QRect(4, 0, 1, 2);
}

void TestSurfaceChanges::changedPixelsAreFoundAndTaken()
{
    QFETCH(std::string, shown);
    QFETCH(std::string, drawn);
    QFETCH(int, firstRow);
    QFETCH(int, endRow);
    QFETCH(QRect, changed);

    Surface onScreen = art::FromArt(5, shown);
    const Surface picture = art::FromArt(5, drawn);
    const RowSpan rows{firstRow, endRow};
    // The screen's copy is passed non-const because TakeChanges writes the compared rows into it.
    const PixelRect found = TakeChanges(picture, onScreen, rows);

    // An empty result is mapped to a null QRect so that it can be compared with the "nothing
    // changed" rows.
    QCOMPARE(found.IsEmpty() ? QRect() : QRect(int(found.left), int(found.top), int(found.Width()), int(found.Height())), changed);
    // Afterwards those rows of the screen's copy are the picture's, and nothing is left to show there.
    for (int y = std::max(firstRow, 0); y < std::min(endRow, picture.Height()); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            QCOMPARE(onScreen.Pixel(x, y), picture.Pixel(x, y));
    }
    // The rows already taken now match, so a repeat call must find nothing.
    QVERIFY(TakeChanges(picture, onScreen, rows).IsEmpty());
}

void TestSurfaceChanges::everyColumnPairIsFoundAtAnyWidth_data()
{
    QTest::addColumn<int>("width");

    // Around the widths rows are compared in steps of, and the canvases' own.
    for (int width : {1, 7, 8, 9, 15, 16, 17, 24, 28, 257})
        QTest::addRow("%d wide", width) << width;
}

void TestSurfaceChanges::everyColumnPairIsFoundAtAnyWidth()
{
    QFETCH(int, width);

    const Surface blank(width, 1, 0x000000);
    // When first equals last, both writes hit one column and the box must be exactly that pixel
    // wide.
    for (int first = 0; first < width; ++first) {
        for (int last = first; last < width; ++last) {
            Surface drawn = blank;
            drawn.Row(0)[first] = 0xFF123456u;
            drawn.Row(0)[last] = 0xFF654321u;
            Surface shown = blank;
            // Only the first and last columns differ, so the box must run from first to last + 1,
            // with right exclusive.
            const PixelRect found = TakeChanges(drawn, shown, {0, 1});
            QCOMPARE(found.left, first);
            QCOMPARE(found.right, last + 1);
            // The whole row of the screen's copy must now equal the drawn row.
            QVERIFY(std::equal(drawn.Bits(), drawn.Bits() + width, shown.Bits()));
        }
    }
}

QTEST_APPLESS_MAIN(TestSurfaceChanges)
#include "tst_surface_changes.moc"
