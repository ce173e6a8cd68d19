/*
 * Runs a category import dialog against a started main window whose data directory already holds
 * "Alfa", and checks both the dialog's behaviour and the files it leaves behind. The tests queue
 * the answers to the file choice and to questions first, then register a callback with whenShown,
 * and only then call start(). The callback does the typing and clicking while the dialog is up and
 * stores what it sees in local flags. The flags are checked after start() has returned, together
 * with the messages shown and the directory's contents.
 */
#include "categories/ImportDialog.h"
#include "NamedChild.h"
#include "StartedMainWindow.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace
{

// Under 1024 bytes, so every step after the opening second waits 0 ms; bytes a text copy would spoil.
QByteArray smallSource()
{
    // The bytes are picked to break a copy that treats them as text: \xB3 alone is not valid
    // UTF-8, and the appended tail holds a zero byte, a doubled carriage return and \x1A.
    QByteArray bytes = kwBytes("Pierwsza|-1\nopis|\xB3\n|\n");
    // The zero byte is appended as a single char, because a C string without a length would end at
    // it.
    bytes.append('\0');
    bytes.append("\r\r\n\x1A", 4);
    return bytes;
}

// The dialog takes its window, session and ports from main, so main has to be declared first:
// members are built in this order and destroyed in reverse.
struct ImportDialogFixture {
    StartedMainWindow main{{"Alfa"}};
    ImportDialog dialog{main.window.get(), main.session(), main.ports()};
    // Must name the same file as the relative path in the constructor below. The directory "skad"
    // keeps the source out of the listing that katEntries() returns.
    QString source = main.dir.path() + QStringLiteral("/skad/zrodlo.kw");

    ImportDialogFixture() { main.dir.writeFile(QStringLiteral("skad/zrodlo.kw"), smallSource()); }

    // These lookups go by object name, so renaming a control inside the dialog breaks every test
    // that uses it.
    QLineEdit *nameBox() { return namedChild<QLineEdit>(dialog, "nameBox"); }
    QPushButton *importButton() { return namedChild<QPushButton>(dialog, "commandButton"); }
    QPushButton *cancelButton() { return namedChild<QPushButton>(dialog, "cancelButton"); }
    QProgressBar *gauge() { return namedChild<QProgressBar>(dialog, "importGauge"); }
};

} // namespace

class TestImportDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsTheChosenFile();
    void keepsNameAndGaugeForTheNextOpening();
    void closesItselfWhenNoFileIsChosen_data();
    void closesItselfWhenNoFileIsChosen();
    void takenNameLeavesItOpenForAnotherName();
    void refusedCopyGivesTheControlsBack();
};

void TestImportDialog::importsTheChosenFile()
{
    ImportDialogFixture fixture;
    fixture.main.ports().queueFile(fixture.source);
    // QVERIFY fails by returning from the function around it. Inside the callback that would leave
    // only the lambda and let the test go on, so results are carried out in flags that start as
    // false.
    bool focused = false;
    bool lockedWhileRunning = false;
    bool stayedOpenOnClose = false;
    bool closed = false;
    whenShown(fixture.dialog, [&] {
        // Focus arrives through the event loop some time after the window is shown, so it is
        // waited for before any typing.
        focused = QTest::qWaitFor([&] { return fixture.nameBox()->hasFocus(); });
        typeInto(fixture.nameBox(), QStringLiteral("Nowa"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        // Read straight after the click, while the opening second is still running, so it shows
        // the locked state and not the finished one.
        lockedWhileRunning = !fixture.nameBox()->isEnabled() && !fixture.importButton()->isEnabled() &&
                             !fixture.cancelButton()->isEnabled();
        // reject() is the route QDialog takes for Escape and for closing. During a running import
        // it has to leave the dialog visible.
        fixture.dialog.reject();
        stayedOpenOnClose = fixture.dialog.isVisible();
        closed = waitUntilClosed(fixture.dialog);
    });
    fixture.dialog.start();

    QVERIFY(focused);
    QVERIFY(lockedWhileRunning);
    QVERIFY(stayedOpenOnClose);
    QVERIFY(closed);
    QCOMPARE(fixture.gauge()->maximum(), 100);
    // The gauge ends full on a scale of 100, although the source is only a few dozen bytes long.
    QCOMPARE(fixture.gauge()->value(), 100);
    QCOMPARE(fixture.main.dir.readCategory(QStringLiteral("Nowa")), smallSource());
    // An exact listing also shows that the import left no temporary file beside the new category.
    QCOMPARE(fixture.main.dir.katEntries(), (QStringList{"Alfa.kw", "Nowa.kw"}));
    QCOMPARE(fixture.main.listedCategories(), (QStringList{"Alfa", "Nowa"}));
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Information),
             QStringList{"Importowanie zakończone !"});
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::OpenFile).size(), 1);
}

// The same dialog object is started twice, so what is tested is state held by the dialog between
// openings.
void TestImportDialog::keepsNameAndGaugeForTheNextOpening()
{
    ImportDialogFixture fixture;
    fixture.main.ports().queueFile(fixture.source);
    whenShown(fixture.dialog, [&] {
        typeInto(fixture.nameBox(), QStringLiteral("Nowa"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        waitUntilClosed(fixture.dialog);
    });
    fixture.dialog.start();
    QCOMPARE(fixture.gauge()->value(), 100);

    // One opening asks for one file, so the second start() needs its own entry in the queue.
    fixture.main.ports().queueFile(fixture.source);
    QString nameOnOpening;
    // The gauge never shows -1 here, so a callback that failed to run cannot pass for a gauge at
    // 100.
    int gaugeOnOpening = -1;
    bool closedByAnuluj = false;
    whenShown(fixture.dialog, [&] {
        nameOnOpening = fixture.nameBox()->text();
        gaugeOnOpening = fixture.gauge()->value();
        QTest::mouseClick(fixture.cancelButton(), Qt::LeftButton);
        // No wait follows the click: cancelling an idle dialog has to hide it before mouseClick
        // returns.
        closedByAnuluj = !fixture.dialog.isVisible();
    });
    fixture.dialog.start();

    QCOMPARE(nameOnOpening, QStringLiteral("Nowa"));
    QCOMPARE(gaugeOnOpening, 100);
    QVERIFY(closedByAnuluj);
    QCOMPARE(fixture.main.dir.katEntries(), (QStringList{"Alfa.kw", "Nowa.kw"}));
}

void TestImportDialog::closesItselfWhenNoFileIsChosen_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    // The two questions ask opposite things, whether to cancel and whether to go on, so Yes (true)
    // to the first and Abort (false) to the second both end the import. The empty path means that
    // no file gets queued.
    QTest::newRow("cancelled, then Yes") << QString() << true << "Chcesz anulować importowanie kategorii ?";
    QTest::newRow("no such file, then Abort")
        << "/nie/ma/takiego.kw" << false << "Wybrana kategoria nie istnieje. Chcesz dalej importować ?";
}

void TestImportDialog::closesItselfWhenNoFileIsChosen()
{
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    ImportDialogFixture fixture;
    // Set before the dialog opens, so the last check can show that giving up on the file does not
    // clear the name.
    fixture.nameBox()->setText(QStringLiteral("Nowa"));
    if (!chosen.isEmpty())
        fixture.main.ports().queueFile(chosen);
    fixture.main.ports().queueAnswer(answer);
    bool appeared = false;
    bool closedItself = false;
    // The callback makes no gesture at all, so the closing it waits for can only come from the
    // dialog.
    whenShown(fixture.dialog, [&] {
        appeared = fixture.dialog.isVisible();
        closedItself = waitUntilClosed(fixture.dialog);
    });
    fixture.dialog.start();

    QVERIFY(appeared);
    QVERIFY(closedItself);
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::YesAbort), QStringList{question});
    QCOMPARE(fixture.main.dir.katEntries(), QStringList{"Alfa.kw"});
    QCOMPARE(fixture.nameBox()->text(), QStringLiteral("Nowa"));
}

void TestImportDialog::takenNameLeavesItOpenForAnotherName()
{
    ImportDialogFixture fixture;
    fixture.main.ports().queueFile(fixture.source);
    bool openAfterTaken = false;
    bool closed = false;
    whenShown(fixture.dialog, [&] {
        // Differs from the existing "Alfa" only in case, and still has to count as taken.
        typeInto(fixture.nameBox(), QStringLiteral("alfa"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        openAfterTaken = fixture.dialog.isVisible() && fixture.importButton()->isEnabled();
        // Emptied first, so that no letter of the refused name ends up in the next one. Only one
        // file was queued, so the second attempt has to reuse the file already chosen.
        fixture.nameBox()->clear();
        typeInto(fixture.nameBox(), QStringLiteral("Beta"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        closed = waitUntilClosed(fixture.dialog);
    });
    fixture.dialog.start();

    QVERIFY(openAfterTaken);
    QVERIFY(closed);
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Information),
             (QStringList{"Kategoria \"alfa\" już istnieje !", "Importowanie zakończone !"}));
    // The refused attempt must not have touched the existing category, whose contents differ from
    // the source.
    QCOMPARE(fixture.main.dir.readCategory(QStringLiteral("Alfa")), kwBytes("A|0\n \n \n"));
    QCOMPARE(fixture.main.dir.readCategory(QStringLiteral("Beta")), smallSource());
}

void TestImportDialog::refusedCopyGivesTheControlsBack()
{
    ImportDialogFixture fixture;
    fixture.main.ports().queueFile(fixture.source);
    bool controlsBack = false;
    bool open = false;
    whenShown(fixture.dialog, [&] {
        typeInto(fixture.nameBox(), QStringLiteral("Nowa"));
        // At this moment "Nowa" is still free, so the click passes the name check and the import
        // begins.
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        // Something takes the name during the opening second, before the copy.
        fixture.main.dir.writeCategory(QStringLiteral("NOWA"), "inny");
        // Ten seconds instead of the default five, as the controls come back only after the
        // opening second and the failed copy.
        controlsBack = QTest::qWaitFor([&] { return fixture.importButton()->isEnabled(); }, 10000);
        open = fixture.dialog.isVisible();
    });
    fixture.dialog.start();

    QVERIFY(controlsBack);
    QVERIFY(open);
    QVERIFY(fixture.nameBox()->isEnabled() && fixture.cancelButton()->isEnabled());
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Error).size(), 1);
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Information), QStringList());
    // The copy has to refuse a name that differs only in case, and must not leave a Nowa.kw of its
    // own. The next line checks that the other file's contents survived.
    QCOMPARE(fixture.main.dir.katEntries(), (QStringList{"Alfa.kw", "NOWA.kw"}));
    QCOMPARE(fixture.main.dir.readCategory(QStringLiteral("NOWA")), QByteArray("inny"));
}

KWIB_TEST_MAIN(TestImportDialog)
#include "test_import_dialog.moc"
