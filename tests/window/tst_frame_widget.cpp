/*
 * Compares a FrameWidget pixel for pixel with a QGroupBox of the same title and geometry, placed
 * side by side in one window. The comparison is made first as shown, then after the change named
 * by the data row: a new title, a new size or disabling. Each widget is rendered through
 * QWidget::grab, so only its own area is compared.
 */
#include "frame_widget.h"

#include <QGroupBox>
#include <QTest>

using namespace palette;

// The frame paints a picture it rendered once; it must look exactly like the
// group box it stands for, also after whatever the picture depends on changed.
class TestFrameWidget : public QObject {
    Q_OBJECT

private slots:
    void looksLikeAGroupBox_data();
    void looksLikeAGroupBox();

private:
    // grab renders the widget at its own size. Converting it to a QImage lets QCOMPARE check every
    // pixel.
    static QImage Grab(QWidget& widget) { return widget.grab().toImage(); }
};

void TestFrameWidget::looksLikeAGroupBox_data()
{
    QTest::addColumn<QString>("laterTitle");
    QTest::addColumn<QSize>("laterSize");
    QTest::addColumn<bool>("disable");

    QTest::newRow("as created") << QString() << QSize() << false;
    QTest::newRow("title changed") << QStringLiteral("Color Settings") << QSize() << false;
    QTest::newRow("resized") << QString() << QSize(120, 60) << false;
    QTest::newRow("disabled") << QString() << QSize() << true;
}

void TestFrameWidget::looksLikeAGroupBox()
{
    QFETCH(QString, laterTitle);
    QFETCH(QSize, laterSize);
    QFETCH(bool, disable);

    QWidget window;
    window.resize(400, 200);
    FrameWidget frame(QStringLiteral("Preview"), &window);
    QGroupBox reference(QStringLiteral("Preview"), &window);
    frame.setGeometry(10, 10, 175, 95);
    reference.setGeometry(200, 10, 175, 95);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Grab(frame), Grab(reference));

    // A null title or an invalid size means "leave unchanged". The "as created" row therefore
    // repeats the first comparison.
    if (!laterTitle.isNull()) {
        frame.setTitle(laterTitle);
        reference.setTitle(laterTitle);
    }
    if (laterSize.isValid()) {
        frame.resize(laterSize);
        reference.resize(laterSize);
    }
    if (disable) {
        frame.setEnabled(false);
        reference.setEnabled(false);
    }
    QCOMPARE(Grab(frame), Grab(reference));
}

QTEST_MAIN(TestFrameWidget)
#include "tst_frame_widget.moc"
