#include "edit_field_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace palette;

// Writing a field's text may skip the work where the text stays as it was,
// but never what setText does besides: whatever state the field is in, the
// field must end up as a stock line edit does after setText, and tell the
// same changes.
class TestEditFieldSetText : public QObject {
    Q_OBJECT

private slots:
    void actsAsSetText_data();
    void actsAsSetText();
};

enum class Before { AtRest, Selected, CaretInside, Typed, TypedThenSaved, MarkedModified, Undone };

namespace {

// Brings a field showing "127" into the state, the same way for either kind.
void Prepare(QLineEdit& field, Before before)
{
    field.setText(QStringLiteral("127"));
    switch (before) {
    case Before::AtRest:
        break;
    case Before::Selected:
        // All selected, the caret at the end as after Shift+End.
        field.home(false);
        field.end(true);
        break;
    case Before::CaretInside:
        field.setCursorPosition(1);
        break;
    case Before::Typed:
        // Typed back to the same text: modified, with undo history.
        field.end(false);
        field.backspace();
        field.insert(QStringLiteral("7"));
        break;
    case Before::TypedThenSaved:
        // Undo history, but no longer modified.
        field.end(false);
        field.backspace();
        field.insert(QStringLiteral("7"));
        field.setModified(false);
        break;
    case Before::MarkedModified:
        field.setModified(true);
        break;
    case Before::Undone:
        field.end(false);
        field.insert(QStringLiteral("0"));
        field.undo();
        break;
    }
}

struct Observed {
    QString text;
    QString selected;
    int cursor;
    bool undo;
    bool redo;
    bool modified;
    friend bool operator==(const Observed&, const Observed&) = default;
};

Observed Observe(const QLineEdit& field)
{
    return {field.text(), field.selectedText(), field.cursorPosition(), field.isUndoAvailable(),
        field.isRedoAvailable(), field.isModified()};
}

char* toString(const Observed& o)
{
    return QTest::toString(QStringLiteral("text %1 selected '%2' cursor %3 undo %4 redo %5 modified %6")
                               .arg(o.text, o.selected)
                               .arg(o.cursor)
                               .arg(o.undo)
                               .arg(o.redo)
                               .arg(o.modified));
}

} // namespace

void TestEditFieldSetText::actsAsSetText_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("written");

    QTest::newRow("at rest, same text") << Before::AtRest << QStringLiteral("127");
    QTest::newRow("at rest, new text") << Before::AtRest << QStringLiteral("128");
    QTest::newRow("selection, same text") << Before::Selected << QStringLiteral("127");
    QTest::newRow("caret inside, same text") << Before::CaretInside << QStringLiteral("127");
    QTest::newRow("typed, same text") << Before::Typed << QStringLiteral("127");
    QTest::newRow("undone, same text") << Before::Undone << QStringLiteral("127");
    QTest::newRow("typed then saved, same text") << Before::TypedThenSaved << QStringLiteral("127");
    QTest::newRow("marked modified, same text") << Before::MarkedModified << QStringLiteral("127");
}

void TestEditFieldSetText::actsAsSetText()
{
    QFETCH(Before, before);
    QFETCH(QString, written);

    QWidget window;
    auto* ours = new EditFieldWidget(QString(), &window);
    auto* stock = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Neither field holds the focus: with it, the text is always written.
    window.setFocus();

    Prepare(*stock, before);
    Prepare(*ours, before);
    QCOMPARE(Observe(*ours), Observe(*stock));
    QSignalSpy stockCursor(stock, &QLineEdit::cursorPositionChanged);
    QSignalSpy stockSelection(stock, &QLineEdit::selectionChanged);
    QSignalSpy stockText(stock, &QLineEdit::textChanged);
    QSignalSpy oursCursor(ours, &QLineEdit::cursorPositionChanged);
    QSignalSpy oursSelection(ours, &QLineEdit::selectionChanged);
    QSignalSpy oursText(ours, &QLineEdit::textChanged);

    stock->setText(written);
    const Observed expected = Observe(*stock);
    ours->SetText(written);

    QCOMPARE(Observe(*ours), expected);
    QCOMPARE(oursCursor.count(), stockCursor.count());
    QCOMPARE(oursSelection.count(), stockSelection.count());
    QCOMPARE(oursText.count(), stockText.count());
}

QTEST_MAIN(TestEditFieldSetText)
#include "tst_edit_field_set_text.moc"
