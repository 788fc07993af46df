/*
 * Checks that LightnessColumn::Convert, which fills one column of colours for a single hue and
 * saturation, gives at every lightness the colour that DifferenceFromHslToRgb accepts for that
 * hue, lightness and saturation. The rows cover whole steps, half steps, and values outside the
 * range, including both infinities and NaN. Each row tests every hue paired with every saturation
 * and fails on the first difference, using its text as the message.
 */
#include "color_model.h"
#include "hsl_reference.h"
#include "lightness_column.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace palette;

namespace {

// Empty when the column matches the per-line conversion at every lightness, else the first difference.
QString ColumnDifference(float hue, float saturation)
{
    LightnessColumn::Colors column;
    LightnessColumn::Convert(hue, saturation, column);
    for (std::int32_t i = 0; i < LightnessColumn::lightnessCount; ++i) {
        // Entry i holds lightness firstLightness + i, so index 0 checks firstLightness and the
        // last index checks firstLightness + lightnessCount - 1.
        const float lightness = float(LightnessColumn::firstLightness + i);
        const QString difference = DifferenceFromHslToRgb(hue, lightness, saturation, column[std::size_t(i)]);
        if (!difference.isEmpty())
            return difference;
    }
    return {};
}

} // namespace

class TestLightnessColumn : public QObject {
    Q_OBJECT

private slots:
    void matchesHslToRgbAtEveryLightness_data();
    void matchesHslToRgbAtEveryLightness();
};

void TestLightnessColumn::matchesHslToRgbAtEveryLightness_data()
{
    QTest::addColumn<std::vector<float>>("hues");
    QTest::addColumn<std::vector<float>>("saturations");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("every hue and saturation") << Steps(0, 255) << Steps(0, 255);
    QTest::newRow("halves") << std::vector<float>{0.5f, 42.5f, 127.5f, 170.5f, 254.5f}
                            << std::vector<float>{0.5f, 12.5f, 127.5f, 254.5f};
    // The saturations also hold 128, so every out-of-range hue is tried with an ordinary
    // saturation as well.
    QTest::newRow("outside the range")
        << std::vector<float>{-1.0f, 256.0f, -inf, inf, nan, 1000.0f}
        << std::vector<float>{-1.0f, 256.0f, -inf, inf, nan, 1000.0f, 128.0f};
}

void TestLightnessColumn::matchesHslToRgbAtEveryLightness()
{
    QFETCH(std::vector<float>, hues);
    QFETCH(std::vector<float>, saturations);

    for (float hue : hues) {
        for (float saturation : saturations) {
            const QString difference = ColumnDifference(hue, saturation);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
}

// Runs the tests without creating a QApplication object.
QTEST_APPLESS_MAIN(TestLightnessColumn)
#include "tst_lightness_column.moc"
