#include "edit_field_widget.h"
#include "edit_field_widget_testing.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using namespace palette;

// An edit field at rest repaints a text it has shown before from a picture of
// its own paint. On the screen it must look exactly like a stock line edit,
// text after text, and go on doing so once a setting that changes its look
// has been made on both.
class TestFieldPictures : public QObject {
    Q_OBJECT

private slots:
    void looksLikeALineEdit_data();
    void looksLikeALineEdit();
};

enum class Setting { Plain, Disabled, WindowInactive, RightAligned };

void TestFieldPictures::looksLikeALineEdit_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<bool>("keeps");

    const QStringList channels{"127", "255", "0", "127"};
    QTest::newRow("channel values") << channels << Setting::Plain << true;
    QTest::newRow("then disabled") << channels << Setting::Disabled << true;
    QTest::newRow("then window inactive") << channels << Setting::WindowInactive << true;
    QTest::newRow("then right-aligned") << channels << Setting::RightAligned << true;
    QTest::newRow("typed texts") << QStringList{"-5", "1e3", "-5", " 7 "} << Setting::Plain << true;
    // Qt scrolls a text that does not fit by where the caret was: never kept.
    QTest::newRow("too long to fit") << QStringList{"1234567890123", "9876543210987"} << Setting::Plain << false;
}

void TestFieldPictures::looksLikeALineEdit()
{
    QFETCH(QStringList, texts);
    QFETCH(Setting, setting);
    QFETCH(bool, keeps);

    QWidget window;
    window.resize(200, 60);
    auto* ours = new EditFieldWidget(QString(), &window);
    auto* stock = new QLineEdit(&window);
    ours->setGeometry(20, 20, 40, 25);
    stock->setGeometry(120, 20, 40, 25);
    QWidget other;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Neither field holds the focus: a field at rest.
    window.setFocus();

    // What the window shows on the screen, through its backing store.
    const auto shown = [&](const QWidget* field) {
        return window.screen()->grabWindow(window.winId()).toImage().copy(field->geometry());
    };
    const auto showAll = [&] {
        for (const QString& text : texts) {
            ours->setText(text);
            stock->setText(text);
            // Offscreen, the repaint is done once the posted update request has been handled.
            QCoreApplication::processEvents();
            QCOMPARE(shown(ours), shown(stock));
        }
    };
    showAll();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(KeptFieldPictures(*ours) > 0, keeps);

    switch (setting) {
    case Setting::Plain:
        break;
    case Setting::Disabled:
        ours->setEnabled(false);
        stock->setEnabled(false);
        break;
    case Setting::WindowInactive:
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window.isActiveWindow());
        break;
    case Setting::RightAligned:
        ours->setAlignment(Qt::AlignRight);
        stock->setAlignment(Qt::AlignRight);
        break;
    }
    showAll();
    QCOMPARE(KeptFieldPictures(*ours) > 0, keeps);
}

QTEST_MAIN(TestFieldPictures)
#include "tst_field_pictures.moc"
