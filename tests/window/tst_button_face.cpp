/*
 * Checks that ButtonFaceColor, run without a QApplication, gives a light grey, and that an
 * override is returned exactly as it was set.
 */
#include "button_face.h"
#include "button_face_testing.h"
#include "color_model.h"

#include <QTest>

using namespace palette;

class TestButtonFace : public QObject {
    Q_OBJECT

private slots:
    // Clears the override so later tests read the real colour again.
    void cleanup() { SetButtonFaceOverride(std::nullopt); }
    void withoutAnApplication();
};

void TestButtonFace::withoutAnApplication()
{
    const PackedRgb face = ButtonFaceColor();
    // Red sits in the low byte and blue in the high byte.
    const int red = face & 0xFF, green = (face >> 8) & 0xFF, blue = face >> 16;
    // The three channels must be equal and between 192 and 254; on failure the colour is printed
    // in hex.
    QVERIFY2(red == green && green == blue && red >= 192 && red < 255, qPrintable(QString::number(face, 16)));

    SetButtonFaceOverride(PackRgb(1, 2, 3));
    QCOMPARE(ButtonFaceColor(), PackRgb(1, 2, 3));
}

QTEST_APPLESS_MAIN(TestButtonFace)
#include "tst_button_face.moc"
