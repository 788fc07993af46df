// An edit field as a screen reader reads it: everything Qt's own line-edit
// interface answers, the same; the text in one run of attributes, so that a
// reader joining runs gets all of it; and an answer past the last character.
#include "edit_field_accessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace palette;

namespace {

// Every boundary kind is asked of both interfaces, NoBoundary included, so the answer for the
// whole text is compared as well.
constexpr QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
    QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary, QAccessible::LineBoundary,
    QAccessible::NoBoundary};

// What an interface answers about a text piece: "text start end".
using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

// Calls the member through the pointer and folds the returned text and both bounds into one
// string, so one QCOMPARE shows all three at once; for "127" asked at offset 0 with NoBoundary
// this reads "127 0 3". Start and end begin at 0, so an interface that leaves them unwritten still
// gives an answer that can be compared.
QString Piece(const QAccessibleTextInterface& text, Query query, int offset, QAccessible::TextBoundaryType boundary)
{
    int start = 0;
    int end = 0;
    const QString found = (text.*query)(offset, boundary, &start, &end);
    return QStringLiteral("%1 %2 %3").arg(found).arg(start).arg(end);
}

// Qt 6.4 searches forever for a word or sentence past the last character.
bool QtAnswers(int offset, int length, QAccessible::TextBoundaryType boundary)
{
    // Only a word or sentence boundary at the end of a nonempty text, given as offset length or as
    // -1, is left out of the comparison; for "127", offset 3 with WordBoundary is skipped, while
    // an empty text is always asked. nothingPastTheLastCharacter checks our answer in that case.
    const bool searched = boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
    return !(searched && length > 0 && (offset == length || offset == -1));
}

// The line edit is a child of the window, so the window's unique_ptr deletes both. The window is
// declared first because field's initializer uses window.get().
struct Fields {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit(window.get());
};

} // namespace

// Each test builds an EditFieldAccessible over a plain QLineEdit and checks its answers against
// Qt's or against fixed values.
class TestEditFieldAccessible : public QObject {
    Q_OBJECT

private slots:
    void answersAsQtDoes_data();
    void answersAsQtDoes();
    void theTextIsOneRun_data();
    void theTextIsOneRun();
    void nothingPastTheLastCharacter();
};

void TestEditFieldAccessible::answersAsQtDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("caret");

    // A selectionStart or caret of -1 means the row leaves that part as setText left it.
    QTest::newRow("a number, the caret at its end") << "127" << -1 << 0 << 3;
    QTest::newRow("all selected, as Tab leaves it") << "1.0" << 0 << 3 << -1;
    QTest::newRow("empty") << "" << -1 << 0 << 0;
    QTest::newRow("words, the caret between") << "12 abc. de" << -1 << 0 << 4;
    // The 40-pixel-wide field cannot show this whole text, so some character rectangles and points
    // belong to text out of view.
    QTest::newRow("longer than the field, scrolled") << "a text far too long for a field this narrow" << 2 << 5 << -1;
}

void TestEditFieldAccessible::answersAsQtDoes()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, caret);

    Fields fields;
    fields.window->resize(200, 100);
    fields.field->setGeometry(10, 10, 40, 25);
    fields.field->setText(text);
    if (selectionStart >= 0)
        fields.field->setSelection(selectionStart, selectionLength);
    if (caret >= 0)
        fields.field->setCursorPosition(caret);
    // Both interfaces are queried only after the window is exposed, so character rectangles come
    // from a laid-out, visible field.
    fields.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fields.window.get()));

    // Qt's own interface: a plain QLineEdit.
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(fields.field);
    // ours wraps the same widget as qt, so both read one field's state; qt is owned by QAccessible
    // and is not deleted here.
    EditFieldAccessible ours(fields.field);
    QVERIFY(qt && qt->textInterface() && qt->editableTextInterface());
    QVERIFY(ours.textInterface() && ours.editableTextInterface());
    QCOMPARE(ours.role(), qt->role());
    QVERIFY(ours.state() == qt->state());
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        QCOMPARE(ours.text(t), qt->text(t));
    QCOMPARE(ours.actionInterface()->actionNames(), qt->actionInterface()->actionNames());

    const QAccessibleTextInterface& mine = *ours.textInterface();
    const QAccessibleTextInterface& theirs = *qt->textInterface();
    const int length = theirs.characterCount();
    QCOMPARE(mine.characterCount(), length);
    QCOMPARE(mine.text(0, length), theirs.text(0, length));
    QCOMPARE(mine.cursorPosition(), theirs.cursorPosition());
    QCOMPARE(mine.selectionCount(), theirs.selectionCount());
    // Index 0 holds our selection and index 1 Qt's.
    int start[2] = {};
    int end[2] = {};
    mine.selection(0, &start[0], &end[0]);
    theirs.selection(0, &start[1], &end[1]);
    QCOMPARE(start[0], start[1]);
    QCOMPARE(end[0], end[1]);
    // Offset runs up to length inclusive, the place after the last character where the caret can
    // stand; offsetAtPoint is asked only at the centre of a valid rectangle.
    for (int offset = 0; offset <= length; ++offset) {
        const QRect rect = theirs.characterRect(offset);
        QCOMPARE(mine.characterRect(offset), rect);
        if (rect.isValid())
            QCOMPARE(mine.offsetAtPoint(rect.center()), theirs.offsetAtPoint(rect.center()));
    }
    const Query queries[] = {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
        &QAccessibleTextInterface::textAfterOffset};
    for (const Query query : queries) {
        // Starting at -2 also covers the two special offsets: -2, which QtAnswers treats as the
        // caret's position, and -1, which it treats like the end of the text.
        for (int offset = -2; offset <= length; ++offset) {
            for (const QAccessible::TextBoundaryType boundary : boundaries) {
                // QtAnswers gets the offset that -2 stands for, so a caret at the end of the text
                // is skipped the same way as the end offset itself.
                if (QtAnswers(offset == -2 ? mine.cursorPosition() : offset, length, boundary))
                    QCOMPARE(Piece(mine, query, offset, boundary), Piece(theirs, query, offset, boundary));
            }
        }
    }
}

void TestEditFieldAccessible::theTextIsOneRun_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("a number") << "127";
    QTest::newRow("alpha") << "1.0";
    QTest::newRow("one digit") << "7";
}

// A screen reader that joins the runs of attributes from the start to the
// end of the text gets the whole text (Orca splits what it speaks so).
void TestEditFieldAccessible::theTextIsOneRun()
{
    QFETCH(QString, text);

    QLineEdit field(text);
    EditFieldAccessible accessible(&field);
    const QAccessibleTextInterface& runs = *accessible.textInterface();
    int joinedEnd = 0;
    // Each step jumps to the end of the run just read, or one further if that end does not pass
    // the offset, so the loop always moves on. For "127" a first run of 0 to 3 ends the loop after
    // one call, with joinedEnd 3.
    for (int offset = 0; offset < runs.characterCount(); offset = std::max(joinedEnd, offset + 1)) {
        int start = -1;
        int end = -1;
        QCOMPARE(runs.attributes(offset, &start, &end), QString());
        // The run reported for an offset must contain it, or joining runs would leave a gap or
        // repeat text.
        QVERIFY(start <= offset && offset < end);
        joinedEnd = end;
    }
    // The last run's end must reach the text's end; any run stopping short would make this text
    // shorter than the field's.
    QCOMPARE(runs.text(0, joinedEnd), text);
}

void TestEditFieldAccessible::nothingPastTheLastCharacter()
{
    QLineEdit field(QStringLiteral("127"));
    EditFieldAccessible accessible(&field);
    for (const QAccessible::TextBoundaryType boundary : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        // At offset 3 of "127", one past the last character, the answer is empty text with both
        // bounds at 3.
        QCOMPARE(Piece(*accessible.textInterface(), &QAccessibleTextInterface::textAtOffset, 3, boundary),
            QStringLiteral(" 3 3"));
    }
}

QTEST_MAIN(TestEditFieldAccessible)
#include "tst_edit_field_accessible.moc"
