/*
 * Runs exportItemNames against a temporary directory and checks the bytes it writes together with
 * the dialogs it shows. Session tells whether a category is chosen, the presenter's list supplies
 * the names, and FakePorts answers the save dialog from ports.files and records what was shown.
 * The answer must be queued before the call; with the queue left empty the dialog counts as
 * cancelled.
 */
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "export/ExportNames.h"
#include "search/Search.h"
#include "TestMain.h"

#include "FakePorts.h"
#include "ShownItems.h"
#include "TempStartDir.h"

#include <QTest>

namespace
{

const QString NamesFilter = QStringLiteral("plik tekstowy (*.txt)");

} // namespace

class TestExportNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheNamesShownAfterASearch();
    void emptyListReplacesAFileWithZeroBytes();
    void needsACategory();
    void cancelledWritesNothing();
    void fileThatCannotBeCreatedIsReported();
};

void TestExportNames::writesTheNamesShownAfterASearch()
{
    TempStartDir dir;
    // Rower has no "a", so the search leaves Łódka, Mapa and Żaba of the four. The names are
    // Windows-1250 bytes; the last is spelled wholly in escapes because a and b are hex digits
    // that would otherwise run on from \xAF.
    dir.writeCategory("Rzeczy", kwBytes("Rower|-1\n | \n | \n"
                                        "\xA3\xF3\x64ka|-1\n | \n | \n"
                                        "Mapa|0\n | \n | \n"
                                        "\xAF\x61\x62\x61|0\n | \n | \n"));
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("Rzeczy.kw");
    session.setCurrentItem("Mapa");
    FakePorts ports;
    searchMatchingCase(session, presenter, ports, "a");
    // The ending is replaced, not kept: lista.doc becomes lista.txt, and no file may appear under
    // the queued name.
    ports.files = {dir.path() + "/lista.doc"};

    exportItemNames(session, presenter, ports);

    QCOMPARE(ports.texts(FakePorts::Kind::SaveFile), QStringList{NamesFilter});
    QCOMPARE(ports.shown.size(), 1);
    QCOMPARE(ports.shown[0].hidden, HiddenFiles::Listed);
    QCOMPARE(dir.readFile("lista.txt"),
             QByteArray("\xC5\x81\xC3\xB3\x64ka\r\nMapa\r\n\xC5\xBB\x61\x62\x61\r\n"));
    QCOMPARE(dir.readFile("lista.doc"), QByteArray("<missing>"));
    QCOMPARE(presenter.itemList().count(), 3);
}

void TestExportNames::emptyListReplacesAFileWithZeroBytes()
{
    TempStartDir dir;
    dir.writeFile("lista.txt", "stara lista\r\n");
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    // No category file of this name is written: a chosen name and an empty list are enough to
    // export, and the 13 old bytes must go.
    session.setCategoryFile("Pusta.kw");
    FakePorts ports;
    ports.files = {dir.path() + "/lista"};

    exportItemNames(session, presenter, ports);

    QCOMPARE(dir.readFile("lista.txt"), QByteArray(""));
    QCOMPARE(ports.texts(), QStringList{NamesFilter});
}

void TestExportNames::needsACategory()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    // With a filled list and a queued path, only the unset category can stop the export.
    showLoaded(presenter, {"-A"}, 3);
    FakePorts ports;
    ports.files = {dir.path() + "/lista.txt"};

    exportItemNames(session, presenter, ports);

    QCOMPARE(ports.texts(FakePorts::Kind::Information), QStringList{QString("Musisz wybrać kategorię !")});
    QCOMPARE(ports.shown.size(), 1);
    QCOMPARE(dir.readFile("lista.txt"), QByteArray("<missing>"));
}

void TestExportNames::cancelledWritesNothing()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("A.kw");
    showLoaded(presenter, {"-A"}, 3);
    FakePorts ports;

    exportItemNames(session, presenter, ports);

    QCOMPARE(ports.texts(), QStringList{NamesFilter});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

void TestExportNames::fileThatCannotBeCreatedIsReported()
{
    TempStartDir dir;
    dir.writeFile("plik", "x");
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    session.setCategoryFile("A.kw");
    showLoaded(presenter, {"-A"}, 3);
    FakePorts ports;
    // plik is a regular file, so nothing can be created below it. The error names lista.txt, which
    // shows that the ending is added before the file is opened.
    ports.files = {dir.path() + "/plik/lista"};

    exportItemNames(session, presenter, ports);

    QCOMPARE(ports.texts(FakePorts::Kind::Error),
             QStringList{"Cannot create file " + dir.path() + "/plik/lista.txt: Not a directory."});
    QCOMPARE(dir.readFile("plik"), QByteArray("x"));
}

KWIB_TEST_GUILESS_MAIN(TestExportNames)
#include "test_export_names.moc"
