/*
 * Checks a text field that is given a stored Windows-1250 text and must hand back either those
 * same bytes or the bytes of what the key presses made of them. Each test passes the bytes in with
 * showStored(), sends keys straight to the widget, then reads text(), isReadOnly() and stored().
 * Texts up to LongestShownWhole stay editable; beyond that the field holds a shortened read-only
 * view, and the 100 KiB rows check that this view never ends up in stored(). The clipboard is
 * shared between tests, so those that depend on it set it first.
 */
#include "controls/StoredTextEdit.h"
#include "format/Cp1250.h"
#include "lists/ShownText.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace
{

// Polish letters and the item marker throughout, and an end of its own, so a cut anywhere shows.
QByteArray text(qsizetype length)
{
    // The pattern is 18 bytes, one for each character in Windows-1250, and the extra repeat makes
    // it long enough to cut. For 320, 320 / 18 + 1 = 18 repeats give 324 bytes, cut to 314, and
    // the 6 bytes of the end make it 320 again. The end is appended whole, so the length must be
    // at least 6.
    const QByteArray end = "KONIEC";
    QByteArray words = Cp1250::encode(u"Zażółć gęślą¶jaźń ").repeated(length / 18 + 1);
    words.truncate(length - end.size());
    return words + end;
}

const QByteArray Kept = text(320);
const QByteArray Longest = text(StoredTextEdit::LongestShownWhole);
const QByteArray TooLong = text(100 * 1024);

const QString OnClipboard = QStringLiteral("wklejony tekst");

using Keys = QList<QKeySequence>;

} // namespace

// QTest runs these slots in the order declared and takes the rows for a test from the slot of the
// same name ending in _data, so the two names must change together.
class TestStoredTextEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheTextWholeUpToALimit_data();
    void showsTheTextWholeUpToALimit();
    void storesTheTextOrWhatThePersonMadeOfIt_data();
    void storesTheTextOrWhatThePersonMadeOfIt();
    void theShortenedViewBroughtBackStandsForTheStoredText_data();
    void theShortenedViewBroughtBackStandsForTheStoredText();
};

void TestStoredTextEdit::showsTheTextWholeUpToALimit_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("whole");
    QTest::newRow("empty") << QByteArray() << true;
    // The space also ends the hex escape: a b right after B6 would be read as one more hex digit.
    QTest::newRow("short, with the marker") << QByteArray("a\xB6 b") << true;
    QTest::newRow("longer than a list shows") << Kept << true;
    QTest::newRow("the longest shown whole") << Longest << true;
    // Together with the row before, this pins the limit as inclusive: a text of exactly
    // LongestShownWhole is editable, one byte more is not.
    QTest::newRow("one character longer") << text(StoredTextEdit::LongestShownWhole + 1) << false;
    QTest::newRow("100 KiB") << TooLong << false;
}

// A text shown whole can be edited; a longer one is shown as the lists show it, read-only.
void TestStoredTextEdit::showsTheTextWholeUpToALimit()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, whole);
    StoredTextEdit edit(70);
    edit.showStored(stored);
    QCOMPARE(edit.text(), whole ? Cp1250::decode(stored) : ShownText::fromCp1250(stored));
    QCOMPARE(edit.isReadOnly(), !whole);
    QCOMPARE(edit.stored(), stored);
}

void TestStoredTextEdit::storesTheTextOrWhatThePersonMadeOfIt_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Keys>("pressed");
    // Typed after the keys are pressed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("clipboard");

    const QByteArray none;
    QTest::newRow("320 characters, the last one deleted")
        << Kept << Keys{Qt::Key_End, Qt::Key_Backspace} << QString() << Kept.first(319) << OnClipboard;
    QTest::newRow("320 characters, the first one deleted")
        << Kept << Keys{Qt::Key_Home, Qt::Key_Delete} << QString() << Kept.mid(1) << OnClipboard;
    // Still longer than the typing limit: nothing can be typed in.
    QTest::newRow("the longest shown whole, its first character deleted and another typed")
        << Longest << Keys{Qt::Key_Home, Qt::Key_Delete} << QStringLiteral("ż") << Longest.mid(1)
        << OnClipboard;
    // Without a full selection every one of these keys must be ignored, the paste included. The
    // result equals the stored text, so the test does not compare the shown text for this row.
    QTest::newRow("100 KiB, typed, deleted and pasted into without selecting it whole")
        << TooLong << Keys{Qt::Key_Home,        Qt::Key_Delete, Qt::Key_Right,    Qt::Key_Backspace,
                           QKeySequence::Paste, Qt::Key_End,    Qt::Key_Backspace}
        << QStringLiteral("x") << TooLong << OnClipboard;
    QTest::newRow("100 KiB, selected whole and typed over")
        << TooLong << Keys{QKeySequence::SelectAll} << QStringLiteral("Łąka") << Cp1250::encode(u"Łąka")
        << OnClipboard;
    QTest::newRow("100 KiB, selected whole and pasted over")
        << TooLong << Keys{QKeySequence::SelectAll, QKeySequence::Paste} << QString()
        << Cp1250::encode(OnClipboard) << OnClipboard;
    QTest::newRow("100 KiB, selected whole and deleted")
        << TooLong << Keys{QKeySequence::SelectAll, Qt::Key_Delete} << QString() << none << OnClipboard;
    // A copy must yield all 102400 characters of the stored text, although only the shortened view
    // was selected on screen.
    QTest::newRow("100 KiB, selected whole and copied")
        << TooLong << Keys{QKeySequence::SelectAll, QKeySequence::Copy} << QString() << TooLong
        << Cp1250::decode(TooLong);
    QTest::newRow("100 KiB, selected whole and cut")
        << TooLong << Keys{QKeySequence::SelectAll, QKeySequence::Cut} << QString() << none
        << Cp1250::decode(TooLong);
    QTest::newRow("100 KiB, emptied and typed anew")
        << TooLong << Keys{QKeySequence::SelectAll, Qt::Key_Backspace} << QStringLiteral("nowy opis")
        << QByteArray("nowy opis") << OnClipboard;
}

// Whatever keys the person presses, the field gives back the stored text untouched or exactly the
// text it shows the person: never the shortened view of a longer one.
void TestStoredTextEdit::storesTheTextOrWhatThePersonMadeOfIt()
{
    QFETCH(QByteArray, stored);
    QFETCH(Keys, pressed);
    QFETCH(QString, typed);
    QFETCH(QByteArray, result);
    QFETCH(QString, clipboard);
    // The clipboard outlives a row, and the copy and cut rows overwrite it. Setting it here gives
    // each row the same start, so the other rows can prove that they left it alone.
    QGuiApplication::clipboard()->setText(OnClipboard);
    StoredTextEdit edit(70);
    edit.showStored(stored);
    // A standard key such as Paste stands for the platform's own shortcut; key[0] is its first key
    // combination, split here into key and modifiers as keyClick() wants them.
    for (const QKeySequence &key : pressed)
        QTest::keyClick(&edit, key[0].key(), key[0].keyboardModifiers());
    // Each character travels as the text of the event, with no real key code, because letters such
    // as Ł have no ASCII code that a plain key click could be made from.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // A wrong length fails here with two plain numbers, before the contents of up to 100 KiB are
    // compared.
    QCOMPARE(edit.stored().size(), result.size());
    QCOMPARE(edit.stored(), result);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // An unchanged long text is still shown shortened, so the shown text can be held against the
    // result only when the result differs from what was stored.
    if (result != stored)
        QCOMPARE(edit.text(), Cp1250::decode(result));
}

void TestStoredTextEdit::theShortenedViewBroughtBackStandsForTheStoredText_data()
{
    QTest::addColumn<Keys>("pressed");
    // The X replaces the selected view with a single letter, which makes the field editable; Undo
    // then puts the view back as its content.
    QTest::newRow("undone") << Keys{QKeySequence::SelectAll, Qt::Key_X, QKeySequence::Undo};
    QTest::newRow("copied from the field's menu and pasted back")
        << Keys{QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::Paste};
}

// With a typing limit above the view's length the view can come back into the field; it is then
// shown read-only again and never stored, not even edited.
void TestStoredTextEdit::theShortenedViewBroughtBackStandsForTheStoredText()
{
    QFETCH(Keys, pressed);
    StoredTextEdit edit(1000);
    edit.showStored(TooLong);
    const QString view = edit.text();
    // The view is put on the clipboard directly, since the field's own copy shortcut would put the
    // whole stored text there.
    QGuiApplication::clipboard()->setText(view);
    for (const QKeySequence &key : pressed)
        QTest::keyClick(&edit, key[0].key(), key[0].keyboardModifiers());
    QCOMPARE(edit.text(), view);
    // In an editable field these two keys would remove the first character, so an unchanged view
    // shows that the field is read-only again.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), view);
    QCOMPARE(edit.stored(), TooLong);
}

KWIB_TEST_MAIN(TestStoredTextEdit)
#include "test_stored_text_edit.moc"
