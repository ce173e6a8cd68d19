/*
 * These tests drive the import dialog as a person would, over a real main window whose file
 * choices are scripted. start() takes the queued file, opens the dialog only if that file has no
 * problems, and returns once the dialog has closed. The actions therefore have to be handed to
 * whenShown() before start() is called, and what they see is mostly kept in locals and checked
 * afterwards.
 */
#include "categories/CsvImportDialog.h"
#include "controls/TitleBar.h"
#include "NamedChild.h"
#include "StartedMainWindow.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

struct CsvImportDialogFixture {
    StartedMainWindow main{{"Alfa"}};
    // Declared after main, whose window, session and ports it is built on, so it is made last and
    // destroyed first.
    CsvImportDialog dialog{main.window.get(), main.session(), main.ports()};

    // Writes the file and queues it as the person's choice in the open-file dialog.
    void choose(const QString &relativePath, const QByteArray &bytes)
    {
        main.dir.writeFile(relativePath, bytes);
        main.ports().queueFile(main.dir.path() + u'/' + relativePath);
    }

    QLineEdit *nameBox() { return namedChild<QLineEdit>(dialog, "nameBox"); }
    QPushButton *importButton() { return namedChild<QPushButton>(dialog, "commandButton"); }
    QPushButton *cancelButton() { return namedChild<QPushButton>(dialog, "cancelButton"); }
};

} // namespace

class TestCsvImportDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proposesTheFilesNameAndImportsUnderTheTypedOne();
    void proposesNoMoreThanANameBoxTakes();
    void anulujImportsNothing();
    void aFileWithProblemsOpensNoDialog();
};

void TestCsvImportDialog::proposesTheFilesNameAndImportsUnderTheTypedOne()
{
    CsvImportDialogFixture fixture;
    fixture.choose(QStringLiteral("skad/Książki.csv"), "Tytuł;Stan\nLalka;tak\n");
    QString proposed;
    QString caption;
    QString button;
    bool focused = false;
    bool closed = false;
    whenShown(fixture.dialog, [&] {
        proposed = fixture.nameBox()->text();
        caption = fixture.dialog.findChild<TitleBar *>()->caption();
        button = fixture.importButton()->text();
        // Focus can arrive only after the window system has activated the dialog, so it is waited
        // for instead of read at once.
        focused = QTest::qWaitFor([&] { return fixture.nameBox()->hasFocus(); });
        fixture.nameBox()->clear();
        // A taken name is told and the dialog stays open for another.
        typeInto(fixture.nameBox(), QStringLiteral("alfa"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        // A failed check here leaves only the lambda; closed then stays false as well.
        QVERIFY(fixture.dialog.isVisible());
        fixture.nameBox()->clear();
        typeInto(fixture.nameBox(), QStringLiteral("Lektury"));
        QTest::mouseClick(fixture.importButton(), Qt::LeftButton);
        // Read before whenShown() closes a dialog left open, so true means that the button closed
        // it.
        closed = !fixture.dialog.isVisible();
    });
    fixture.dialog.start();

    QCOMPARE(proposed, QStringLiteral("Książki"));
    QCOMPARE(caption, QStringLiteral("Importuj z pliku CSV"));
    QCOMPARE(button, QStringLiteral("Importuj"));
    QVERIFY(focused);
    QVERIFY(closed);
    QCOMPARE(fixture.main.dir.readCategory(QStringLiteral("Lektury")), kwBytes("Lalka|-1\n | \n | \n"));
    QCOMPARE(fixture.main.listedCategories(), (QStringList{"Alfa", "Lektury"}));
    // Both messages in order: "alfa" is refused because of Alfa, then the second name goes
    // through.
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Information),
             (QStringList{"Kategoria \"alfa\" już istnieje !",
                          "Zaimportowano 1 pozycję do kategorii \"Lektury\"."}));
}

void TestCsvImportDialog::proposesNoMoreThanANameBoxTakes()
{
    CsvImportDialogFixture fixture;
    fixture.choose(QStringLiteral("Zbiór znaczków pocztowych z lat 1950-1970.csv"), "a,tak\n");
    QString proposed;
    whenShown(fixture.dialog, [&] {
        proposed = fixture.nameBox()->text();
        QTest::mouseClick(fixture.cancelButton(), Qt::LeftButton);
    });
    fixture.dialog.start();
    // The first 25 characters of the file's name are kept; " z lat 1950-1970" is dropped.
    QCOMPARE(proposed, QStringLiteral("Zbiór znaczków pocztowych"));
}

void TestCsvImportDialog::anulujImportsNothing()
{
    CsvImportDialogFixture fixture;
    fixture.choose(QStringLiteral("Lista.csv"), "a,tak\n");
    bool closed = false;
    whenShown(fixture.dialog, [&] {
        QTest::mouseClick(fixture.cancelButton(), Qt::LeftButton);
        closed = !fixture.dialog.isVisible();
    });
    fixture.dialog.start();
    QVERIFY(closed);
    QCOMPARE(fixture.main.dir.katEntries(), QStringList{"Alfa.kw"});
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Information), QStringList());
}

void TestCsvImportDialog::aFileWithProblemsOpensNoDialog()
{
    CsvImportDialogFixture fixture;
    // The second row's mark "może" is unknown, so the file is refused before the dialog opens.
    fixture.choose(QStringLiteral("Lista.csv"), "a,tak\nb,może\n");
    bool shown = false;
    // Runs only if the dialog appears, so shown stays false when start() returns without opening
    // it.
    whenShown(fixture.dialog, [&] { shown = true; });
    fixture.dialog.start();
    QVERIFY(!shown);
    QCOMPARE(fixture.main.shownTexts(WidgetPorts::Kind::Error).size(), 1);
    QCOMPARE(fixture.main.dir.katEntries(), QStringList{"Alfa.kw"});
}

KWIB_TEST_MAIN(TestCsvImportDialog)
#include "test_csv_import_dialog.moc"
