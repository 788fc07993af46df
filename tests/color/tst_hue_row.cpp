/*
 * Checks that HueRow::Convert, which fills a whole row of hues for one lightness and saturation,
 * gives at every hue exactly what the per-colour HslToRgb gives, over sets of lightness and
 * saturation that include halves and values outside 0 to 255.
 */
#include "color_model.h"
#include "hsl_reference.h"
#include "hue_row.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace palette;

namespace {

// Empty when the row matches the per-pixel conversion at every hue, else the first difference.
QString RowDifference(const HueRow& hues, float lightness, float saturation)
{
    std::array<PackedRgb, HueRow::hueCount> row;
    hues.Convert(lightness, saturation, row);
    for (std::int32_t i = 0; i < HueRow::hueCount; ++i) {
        // Entry i stands for hue firstHue + i.
        const float hue = float(HueRow::firstHue + i);
        const QString difference = DifferenceFromHslToRgb(hue, lightness, saturation, row[std::size_t(i)]);
        if (!difference.isEmpty())
            return difference;
    }
    return {};
}

} // namespace

class TestHueRow : public QObject {
    Q_OBJECT

private slots:
    void matchesHslToRgbAtEveryHue_data();
    void matchesHslToRgbAtEveryHue();
};

void TestHueRow::matchesHslToRgbAtEveryHue_data()
{
    QTest::addColumn<std::vector<float>>("lightnesses");
    QTest::addColumn<std::vector<float>>("saturations");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row lists lightnesses and saturations, and every pair is checked: the second row alone
    // makes 65,536 row conversions.
    QTest::newRow("the colour field's plane") << std::vector<float>{127.5f} << Steps(0, 255);
    QTest::newRow("every lightness and saturation") << Steps(0, 255) << Steps(0, 255);
    QTest::newRow("halves") << std::vector<float>{0.5f, 63.5f, 191.5f, 254.5f}
                            << std::vector<float>{0.5f, 12.5f, 127.5f, 254.5f};
    QTest::newRow("outside the range")
        << std::vector<float>{-1.0f, 256.0f, -inf, inf, nan, 127.5f}
        << std::vector<float>{-1.0f, 256.0f, -inf, inf, nan, 1000.0f, 128.0f};
}

void TestHueRow::matchesHslToRgbAtEveryHue()
{
    QFETCH(std::vector<float>, lightnesses);
    QFETCH(std::vector<float>, saturations);

    // One HueRow is built once and reused for every pair.
    const HueRow hues;
    for (float lightness : lightnesses) {
        for (float saturation : saturations) {
            // QVERIFY2 leaves the slot at the first pair that differs and prints the difference.
            const QString difference = RowDifference(hues, lightness, saturation);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
}

// No QApplication is needed; the .moc include serves the Q_OBJECT class above.
QTEST_APPLESS_MAIN(TestHueRow)
#include "tst_hue_row.moc"
