/*
 * Runs the program's window on a category whose name and first description are about 10 MB each,
 * and checks where such a text is cut and where it stays whole. Each test builds a LongProgram,
 * whose constructor opens that category, and then clicks, types or triggers a command. Lists,
 * labels and error boxes are compared with bounded(); the clipboard, the export, the category file
 * and the delete question are compared with the full text. Modal dialogs are operated from a timer
 * that is started before the command that opens them.
 */
#include "controls/FlatListView.h"
#include "format/Cp1250.h"
#include "lists/ShownText.h"
#include "StartedProgram.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// About 10 MB of Polish words, ending in a mark of its own so a cut anywhere shows.
QByteArray longText(QStringView words, QStringView end)
{
    const QByteArray piece = Cp1250::encode(words);
    QByteArray text;
    // Leaves room for one piece past 10 MB, because the loop stops only once the size has been
    // reached. The 19-byte name piece goes in 551,883 times and gives 10,485,777 bytes, 17 over,
    // so the loop never has to reallocate.
    text.reserve(10 * 1024 * 1024 + piece.size());
    while (text.size() < 10 * 1024 * 1024)
        text += piece;
    return text + Cp1250::encode(end);
}

// One record whose name line and first description line are each about 10 MB.
struct LongRecord {
    QByteArray name = longText(u"Długa nazwa żółwia ", u"KONIEC NAZWY");
    QByteArray description = longText(u"Opis & łąka ", u"KONIEC OPISU");
    QByteArray file = name + "\xB6-1\r\n" + description + "\xB6koniec\r\n \xB6 \r\n";
};

const LongRecord &longRecord()
{
    // Built on the first call and then shared, so the large texts are put together once per run
    // and not for each test.
    static const LongRecord record;
    return record;
}

// A name line whose flag is 2 MB of words.
const QByteArray longFlag = QByteArray("nie wiem ").repeated(240 * 1024);

QString bounded(const QByteArray &text)
{
    // The result is MaxLength characters long with the ellipsis counted in. Cp1250 uses one byte
    // per character, so cutting the bytes before decoding splits none. The ellipsis is added
    // whatever the length, so this fits only texts longer than the limit.
    return Cp1250::decode(text.left(ShownText::MaxLength - 1)) + u'…';
}

QString accessibleName(QAccessibleInterface *face)
{
    // A missing interface yields a text that fails the comparison readably instead of crashing on
    // a null pointer.
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no accessible>");
}

// The program's windows started in a start directory holding the long category, opened by a click.
struct LongProgram : StartedProgram {
    const LongRecord &record = longRecord();

    // The base class is built before the member record, so its arguments call longRecord()
    // directly.
    LongProgram()
        : StartedProgram({{QStringLiteral("Długie"), longRecord().file},
                          {QStringLiteral("Flaga"), "Pozycja\xB6" + longFlag + "\r\n \xB6 \r\n \xB6 \r\n"}})
    {
        click(window().categoryListView(), 0);
        if (presenter().itemList().count() != 1)
            qFatal("the long category did not open");
    }

    FlatListView *items() { return window().itemListView(); }

    // Near the start of the entry: the middle of a 300-character line lies outside the view.
    static void click(FlatListView *view, int row)
    {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(40, 5));
    }
};

} // namespace

class TestLongTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listAndLabelsShowABoundedText();
    void copiesExportsAndTheChangeDialogKeepTheWholeText();
    void theDeleteConfirmationNamesTheWholeItem();
    void aRenameKeepsTheLongDescriptionWhole();
    void aLongFlagIsQuotedBounded();
    void theSearchBoxTakesAnyLength_data();
    void theSearchBoxTakesAnyLength();
};

void TestLongTexts::listAndLabelsShowABoundedText()
{
    LongProgram program;
    const QModelIndex entry = program.items()->model()->index(0, 0);
    QCOMPARE(entry.data(Qt::DisplayRole).toString(), bounded(program.record.name));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(program.items());
    QVERIFY(list && list->childCount() == 1);
    QCOMPARE(accessibleName(list->child(0)), bounded(program.record.name));

    program.click(program.items(), 0);
    // The session keeps the full name; only what is displayed is cut.
    QCOMPARE(program.session().currentItem(), program.record.name);
    QLabel *first = program.window().descriptionLabel(0);
    QCOMPARE(first->text(), bounded(program.record.description));
    // Reads the label the way a screen reader does, which must give the same bounded text and not
    // the whole description.
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(first)->textInterface();
    QCOMPARE(read->text(0, read->characterCount()), first->text());
    QVERIFY(list->child(0)->text(QAccessible::Description).startsWith(first->text()));
    QCOMPARE(program.window().descriptionLabel(1)->text(), QStringLiteral("koniec"));
    QCOMPARE(program.window().descriptionLabel(2)->text(), QStringLiteral(" "));

    // The whole window paints with the long entry chosen.
    const QImage shown = program.window().grab().toImage();
    QCOMPARE(shown.size(), program.window().size());
}

void TestLongTexts::copiesExportsAndTheChangeDialogKeepTheWholeText()
{
    LongProgram program;
    const QString name = Cp1250::decode(program.record.name);
    program.click(program.items(), 0);

    QTest::mouseDClick(program.window().descriptionLabel(0), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Cp1250::decode(program.record.description));
    const QPoint onEntry =
        program.items()->visualRect(program.items()->model()->index(0, 0)).topLeft() + QPoint(40, 5);
    QTest::mousePress(program.items()->viewport(), Qt::LeftButton, {}, onEntry);
    QTest::mouseDClick(program.items()->viewport(), Qt::LeftButton, {}, onEntry);
    // Until this double click the clipboard held the description, so finding the name there shows
    // that the list copied it.
    QCOMPARE(QGuiApplication::clipboard()->text(), name);

    // Queued before the command runs, because the export takes its target path from the ports.
    program.window().ports().queueFile(program.dir.path() + QStringLiteral("/lista.txt"));
    program.window().action(MainWindow::Command::ExportNames)->trigger();
    // The exported list is UTF-8 with CRLF after the name, while the category file stays in
    // Cp1250.
    QCOMPARE(program.dir.readFile(QStringLiteral("lista.txt")), name.toUtf8() + "\r\n");

    QStringList fields;
    // trigger() does not return while the modal dialog is open, so the work inside the dialog is
    // queued first and runs in the dialog's own event loop. A QVERIFY failing here leaves only the
    // lambda; fields then stays empty and the comparison after the command fails too.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        for (const QString &field : {QStringLiteral("nameBox"), QStringLiteral("descriptionBox1"),
                                     QStringLiteral("descriptionBox2")})
            fields.append(dialog->findChild<QLineEdit *>(field)->text());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
    });
    program.window().action(MainWindow::Command::ChangeItem)->trigger();
    // Texts too long to edit show as much as the list; "Zmień" with them untouched writes them whole.
    QCOMPARE(fields, (QStringList{bounded(program.record.name), bounded(program.record.description),
                                  QStringLiteral("koniec")}));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(program.dir.readCategory(QStringLiteral("Długie")), program.record.file);
    QCOMPARE(program.presenter().itemList().text(0), program.record.name);
}

// The box names the whole item; the report that follows shows as much as the list.
void TestLongTexts::theDeleteConfirmationNamesTheWholeItem()
{
    LongProgram program;
    program.click(program.items(), 0);
    // Changed outside the program: the record is gone when the deletion looks for it.
    program.dir.writeCategory(QStringLiteral("Długie"), QByteArray());
    // The answer has to be waiting before the command asks its question.
    program.window().ports().queueAnswer(true);
    program.window().action(MainWindow::Command::DeleteItem)->trigger();

    QStringList shown;
    for (const WidgetPorts::Shown &box : program.window().ports().shown())
        shown.append(box.text);
    QCOMPARE(shown, (QStringList{
                        u"Potwierdź usunięcie pozycji \"%1\""_qs.arg(Cp1250::decode(program.record.name)),
                        u"Pozycja \"%1\" nie istnieje w kategorii !"_qs.arg(bounded(program.record.name))}));
    // Nothing was deleted, so the entry stays in the list.
    QCOMPARE(program.presenter().itemList().text(0), program.record.name);
}

void TestLongTexts::aRenameKeepsTheLongDescriptionWhole()
{
    LongProgram program;
    program.click(program.items(), 0);
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // Only the name is edited. The first description box still holds its bounded text, and
        // that shortened form must not replace the 10 MB in the file.
        dialog->findChild<QLineEdit *>(QStringLiteral("nameBox"))->setText(QStringLiteral("Krótka"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("commandButton")), Qt::LeftButton);
    });
    program.window().action(MainWindow::Command::ChangeItem)->trigger();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(program.dir.readCategory(QStringLiteral("Długie")), Cp1250::encode(u"Krótka") + "\xB6-1\r\n" +
                                                                     program.record.description +
                                                                     "\xB6koniec\r\n \xB6 \r\n");
    QCOMPARE(program.presenter().itemList().text(0), Cp1250::encode(u"Krótka"));
}

void TestLongTexts::aLongFlagIsQuotedBounded()
{
    LongProgram program;
    program.click(program.window().categoryListView(), 1);
    QCOMPARE(program.session().currentCategory(), QStringLiteral("Flaga"));
    const QList<WidgetPorts::Shown> shown = program.window().ports().shown();
    // The constructor has already opened the first category, so a count of one also shows that
    // opening it raised no box.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, WidgetPorts::Kind::Error);
    QCOMPARE(shown[0].text, u"'%1' is not a valid boolean value."_qs.arg(bounded(longFlag)));
}

void TestLongTexts::theSearchBoxTakesAnyLength_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("found");
    QTest::newRow("set, Enter") << false << false << QString() << true;
    QTest::newRow("pasted, the button") << true << true << QString() << true;
    // The description's words contain no #, so ending the text with one makes a search that must
    // fail.
    QTest::newRow("set, Enter, found nowhere") << false << false << QStringLiteral("#") << false;
}

// The box holds 40,000 characters of the long description, beyond the 32,767 Qt's line edits stop at,
// and the search looks for all of them.
void TestLongTexts::theSearchBoxTakesAnyLength()
{
    QFETCH(bool, pasted);
    QFETCH(bool, byButton);
    QFETCH(QString, ending);
    QFETCH(bool, found);
    LongProgram program;
    // One byte is one character here, so the ending is taken off the length first: with "#" it is
    // 39,999 characters plus 1, again 40,000.
    const QString text = Cp1250::decode(program.record.description.first(40000 - ending.size())) + ending;
    QLineEdit *box = program.window().searchBox();
    // Pasting and setting the text are two ways into the box, and neither may cut it.
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        box->setText(text);
    }
    QCOMPARE(box->text().size(), 40000);
    if (byButton)
        QTest::mouseClick(program.window().findChild<QPushButton *>(QStringLiteral("searchButton")),
                          Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Return);
    // Searching by the button leaves the box in lower case; searching by Enter leaves the text as
    // it was typed.
    QCOMPARE(box->text(), byButton ? text.toLower() : text);
    // The opened category had one item listed, so a count of 0 shows that the failed search
    // emptied the list. Only the failed search shows a box.
    QCOMPARE(program.presenter().itemList().count(), found ? 1 : 0);
    QCOMPARE(program.window().ports().shown().isEmpty(), found);
}

KWIB_TEST_MAIN(TestLongTexts)
#include "test_long_texts.moc"
