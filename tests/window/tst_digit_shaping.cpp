#include "digit_shaping.h"
#include "digit_shaping_testing.h"
#include "edit_field_widget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace palette;

// A field that shows digits lays them out without the text shaper only where
// that changes no pixel: the check the field relies on is held against the
// drawn pixels of every number a user could meet, in the default fonts of the
// desktops and in fonts where the shaper does change digits.
class TestDigitShaping : public QObject {
    Q_OBJECT

private slots:
    void unshapedDigitsDrawTheSame_data();
    void unshapedDigitsDrawTheSame();
    void comparisonSeesEveryChange_data();
    void comparisonSeesEveryChange();
    void fieldSkipsTheShaperForDigitsOnly_data();
    void fieldSkipsTheShaperForDigitsOnly();
};

namespace {

QFont Shaped(QFont font, bool shaped)
{
    const int others = font.styleStrategy() & ~QFont::PreferNoShaping;
    font.setStyleStrategy(QFont::StyleStrategy(shaped ? others : others | QFont::PreferNoShaping));
    return font;
}

QImage Drawn(const QString& text, const QFont& font)
{
    QImage image(QFontMetrics(font).boundingRect(text).size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, 4 + QFontMetrics(font).ascent()), text);
    return image;
}

// The numbers drawn apart both ways: how many differ in any pixel.
int NumbersDrawnOtherwise(const QFont& font)
{
    int differing = 0;
    for (int number = -300; number <= 1300; ++number) {
        const QString text = QString::number(number);
        if (Drawn(text, Shaped(font, true)) != Drawn(text, Shaped(font, false)))
            ++differing;
    }
    return differing;
}

QFont Family(const QString& family)
{
    QFont font = QApplication::font();
    if (!family.isEmpty())
        font.setFamily(family);
    return font;
}

} // namespace

void TestDigitShaping::unshapedDigitsDrawTheSame_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // The desktops' fonts must pass the check, or their fields lose the saving.
    QTest::addColumn<bool>("mustSkip");

    for (const int pixelSize : {12, 13, 24}) {
        const QByteArray size = " " + QByteArray::number(pixelSize) + "px";
        QTest::newRow("machine default" + size) << QString() << pixelSize << false;
        QTest::newRow("DejaVu Sans" + size) << "DejaVu Sans" << pixelSize << true;
        QTest::newRow("Noto Sans" + size) << "Noto Sans" << pixelSize << true;
        QTest::newRow("Cantarell" + size) << "Cantarell" << pixelSize << true;
        // Without digits of its own: they come from another font.
        QTest::newRow("falling back" + size) << "Noto Kufi Arabic" << pixelSize << false;
    }
}

void TestDigitShaping::unshapedDigitsDrawTheSame()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, mustSkip);

    if (!family.isEmpty())
        QVERIFY2(QFontDatabase::hasFamily(family), "the font is missing: run scripts/setup");
    QFont font = Family(family);
    font.setPixelSize(pixelSize);
    const bool skip = DigitsLookTheSameUnshaped(font);
    if (mustSkip)
        QVERIFY(skip);
    if (skip)
        QCOMPARE(NumbersDrawnOtherwise(font), 0);
}

enum class Change { None, Glyph, Place, Font, RunLost };

void TestDigitShaping::comparisonSeesEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("same");

    QTest::newRow("nothing") << Change::None << true;
    QTest::newRow("another glyph") << Change::Glyph << false;
    QTest::newRow("moved by a 64th of a pixel") << Change::Place << false;
    QTest::newRow("from another font") << Change::Font << false;
    QTest::newRow("a run fewer") << Change::RunLost << false;
}

// What a kerning pair, a ligature or a fallback of the shaper would do to the
// digits' glyphs, which no installed font does.
void TestDigitShaping::comparisonSeesEveryChange()
{
    QFETCH(Change, change);
    QFETCH(bool, same);

    const auto laidOut = [](const QString& family) {
        QFont font(family);
        font.setPixelSize(13);
        QTextLayout layout(QStringLiteral("-0123456789"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.glyphRuns();
    };
    const QList<QGlyphRun> shaped = laidOut(QStringLiteral("DejaVu Sans"));
    QCOMPARE(shaped.size(), 1);
    QList<QGlyphRun> unshaped = shaped;
    QGlyphRun& run = unshaped.first();
    QList<quint32> glyphs = run.glyphIndexes();
    QList<QPointF> places = run.positions();
    switch (change) {
    case Change::None:
        break;
    case Change::Glyph:
        ++glyphs[3];
        break;
    case Change::Place:
        places[5].rx() += 1.0 / 64;
        break;
    case Change::Font:
        run.setRawFont(laidOut(QStringLiteral("Noto Sans")).first().rawFont());
        break;
    case Change::RunLost:
        unshaped.clear();
        break;
    }
    if (!unshaped.isEmpty())
        unshaped.first().setRawData(glyphs.constData(), places.constData(), glyphs.size());
    QCOMPARE(SameGlyphs(shaped, unshaped), same);
}

void TestDigitShaping::fieldSkipsTheShaperForDigitsOnly_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("skips");

    QTest::newRow("channel value") << "DejaVu Sans" << "127" << true;
    QTest::newRow("zero") << "Cantarell" << "0" << true;
    QTest::newRow("alpha") << "DejaVu Sans" << "1.0" << false;
    QTest::newRow("negative") << "DejaVu Sans" << "-5" << false;
    QTest::newRow("letters after digits") << "Noto Sans" << "12a" << false;
    QTest::newRow("spaces around") << "Noto Sans" << " 7 " << false;
    QTest::newRow("Arabic-Indic digits") << "Noto Sans" << QString::fromUtf8("\u0663\u0664") << false;
    QTest::newRow("empty") << "DejaVu Sans" << "" << false;
    // Marked as one whose shaper changes digits.
    QTest::newRow("digits in a font that changes them") << "DejaVu Serif" << "127" << false;
}

void TestDigitShaping::fieldSkipsTheShaperForDigitsOnly()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(bool, skips);

    QVERIFY2(QFontDatabase::hasFamily(family), "the font is missing: run scripts/setup");
    RememberDigitCheck(Family(QStringLiteral("DejaVu Serif")), false);
    QWidget window;
    window.setFont(Family(family));
    auto* field = new EditFieldWidget(QStringLiteral("255"), &window);
    const auto skipping = [field] { return bool(field->font().styleStrategy() & QFont::PreferNoShaping); };
    // Texts set before the first paint are shaped: the start-up checks no font.
    field->setText(QStringLiteral("7"));
    QVERIFY(!skipping());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    field->setText(text);
    QCOMPARE(skipping(), skips);
    QCOMPARE(field->font().family(), family);
    // Back to a number, and in another font: the field follows its text and its font.
    field->setText(QStringLiteral("42"));
    QCOMPARE(skipping(), DigitsLookTheSameUnshaped(Family(family)));
    window.setFont(Family(QStringLiteral("DejaVu Serif")));
    QVERIFY(!skipping());
    QCOMPARE(field->font().family(), QStringLiteral("DejaVu Serif"));
    window.setFont(Family(QStringLiteral("DejaVu Sans")));
    QVERIFY(skipping());
    QCOMPARE(field->font().family(), QStringLiteral("DejaVu Sans"));
}

QTEST_MAIN(TestDigitShaping)
#include "tst_digit_shaping.moc"
