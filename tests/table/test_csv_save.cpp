/*
 * Saves the shown rows of a table as CSV through FakePorts and checks the files on disk. A path
 * pushed on ports.files is the answer the save prompt will get; with none pushed, the save is
 * given up. The ports also record what was shown, and the tests read the proposed name and the
 * errors from there. The model's sort and filter at the moment of saving decide which rows are
 * written and in what order.
 */
#include "FakePorts.h"
#include "format/CsvWriter.h"
#include "table/CategoryRows.h"
#include "table/CategoryTableModel.h"
#include "table/CsvSave.h"
#include "table/RowFilter.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The UTF-8 byte order mark, the captions and a CR LF come before the first row of a save.
const QByteArray savedCsvStart =
    QByteArrayLiteral("\xEF\xBB\xBFNazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4\r\n");

// A table open on a category with texts a CSV file has to quote.
struct SavedTable {
    CategoryTableModel model;
    FakePorts ports;
    QTemporaryDir dir;

    // open sorts by name, so Album is shown first although Mapa leads the file. The comma in one
    // name and the quotes in "Atlas" 1 are what need quoting.
    SavedTable()
    {
        model.open(std::make_shared<const CategoryRows>(kwBytes("Mapa, stara|0\n\"Atlas\" 1|\xA3\xF3"
                                                                "d\x9F\n | \n"
                                                                "Album|-1\nnowy| \n |koniec\n"
                                                                "\xAF"
                                                                "aba|0\n | \n | \n")));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The path has to be queued before the save, which asks for it during the call. An empty
    // result means the file could not be opened or is empty; even a save without rows has the
    // header.
    QByteArray saveTo(const QString &name)
    {
        ports.files.push_back(path(name));
        saveShownRowsAsCsv(model, QStringLiteral("Zbiory"), ports);
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestCsvSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheRowsShownInTheOrderShown();
    void aBigTableIsWrittenWholeInItsOrder();
    void proposesTheCategorysName();
    void aNameWithoutAnExtensionGetsOne_data();
    void aNameWithoutAnExtensionGetsOne();
    void aSaveGivenUpWritesNothing();
    void aFailedSaveIsReportedAndLeavesTheFileThere();
};

void TestCsvSave::writesTheRowsShownInTheOrderShown()
{
    SavedTable table;
    // Cp1250 becomes UTF-8, as Ł goes from \xA3 to \xC5\x81. A field with a comma or a quote is
    // wrapped in quotes and its own quotes are doubled, while a lone space stays as it is.
    QCOMPARE(table.saveTo(QStringLiteral("wszystkie.csv")),
             savedCsvStart + "Album,tak,nowy, , ,koniec\r\n"
                             "\"Mapa, stara\",nie,\"\"\"Atlas\"\" 1\",\xC5\x81\xC3\xB3"
                             "d\xC5\xBA, , \r\n"
                             "\xC5\xBB"
                             "aba,nie, , , , \r\n");

    table.model.sort(CategoryTableModel::NameColumn, Qt::DescendingOrder);
    // Żaba alone has a and b side by side, so one row is left.
    table.model.showMatching(*RowFilter::matchingRows(*table.model.rows(), QStringLiteral("ab")));
    QCOMPARE(table.saveTo(QStringLiteral("wybrane.csv")), savedCsvStart + "\xC5\xBB"
                                                                          "aba,nie, , , , \r\n");

    table.model.showMatching(*RowFilter::matchingRows(*table.model.rows(), QStringLiteral("kot")));
    // A table with no row shown still saves, as the header alone.
    QCOMPARE(table.saveTo(QStringLiteral("nic.csv")), savedCsvStart);
    QVERIFY(table.ports.texts(FakePorts::Kind::Error).isEmpty());
}

// A big table is written in pieces side by side: the file is the one a single writer writes.
void TestCsvSave::aBigTableIsWrittenWholeInItsOrder()
{
    QByteArray file;
    // 7919 and 150001 share no factor, so the 150,000 names all differ and lie scattered: i = 19
    // gives 150461 % 150001 = 460. The order therefore never rests on equal names. The largest
    // product, about 1,188 million, still fits a 32-bit int.
    for (int i = 0; i < 150'000; ++i)
        file += "Pozycja " + QByteArray::number((i * 7919) % 150'001) +
                (i % 3 ? "\xB6"
                         "0\r\n"
                       : "\xB6-1\r\n") +
                "\xA3\xF3"
                "d\x9F, " +
                QByteArray::number(i) + "\xB6\"x\"\r\n \xB6 \r\n";
    SavedTable table;
    table.model.open(std::make_shared<const CategoryRows>(file));
    table.model.sort(CategoryTableModel::NameColumn, Qt::DescendingOrder);
    CsvWriter whole;
    for (int row = 0; row < table.model.rowCount(); ++row) {
        // Sorting moves the shown rows, while rows() is indexed by file row, so the row has to be
        // translated before its record and flag are read.
        const qsizetype fileRow = table.model.fileRow(row);
        whole.addRecord(table.model.rows()->record(fileRow), table.model.rows()->isChecked(fileRow));
    }
    const QByteArray saved = table.saveTo(QStringLiteral("duża.csv"));
    // Comparing sizes first makes a lost or repeated piece fail with two plain numbers.
    QCOMPARE(saved.size(), whole.bytes().size());
    QVERIFY(saved == whole.bytes());
}

void TestCsvSave::proposesTheCategorysName()
{
    SavedTable table;
    // No path is queued, so the save ends at its prompt, the single thing shown.
    saveShownRowsAsCsv(table.model, QStringLiteral("Książki"), table.ports);
    QCOMPARE(table.ports.shown.size(), 1);
    QCOMPARE(table.ports.shown[0].kind, FakePorts::Kind::SaveFile);
    QCOMPARE(table.ports.shown[0].text, QStringLiteral("Plik CSV (*.csv)"));
    QCOMPARE(table.ports.shown[0].proposedName, QStringLiteral("Książki.csv"));
}

void TestCsvSave::aNameWithoutAnExtensionGetsOne_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "lista"
                                  << "lista.csv";
    QTest::newRow("csv") << "lista.csv"
                         << "lista.csv";
    QTest::newRow("capitals") << "LISTA.CSV"
                              << "LISTA.CSV";
    QTest::newRow("another extension") << "lista.txt"
                                       << "lista.txt";
    // The dot belongs to the folder, so lista still counts as having no extension.
    QTest::newRow("a dot in the folder only") << "folder.d/lista"
                                              << "folder.d/lista.csv";
}

void TestCsvSave::aNameWithoutAnExtensionGetsOne()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    SavedTable table;
    // The last data row saves into this folder, so it has to exist beforehand.
    QVERIFY(QDir(table.dir.path()).mkpath(QStringLiteral("folder.d")));
    table.ports.files.push_back(table.path(chosen));
    saveShownRowsAsCsv(table.model, QStringLiteral("Zbiory"), table.ports);
    QVERIFY(QFile::exists(table.path(written)));
    // If an extension was added, nothing may be left under the name as chosen; otherwise both
    // names mean the same file.
    QCOMPARE(QFile::exists(table.path(chosen)), chosen == written);
}

void TestCsvSave::aSaveGivenUpWritesNothing()
{
    SavedTable table;
    saveShownRowsAsCsv(table.model, QStringLiteral("Zbiory"), table.ports);
    QCOMPARE(QDir(table.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // The prompt is all that was shown: giving up raises no error.
    QCOMPARE(table.ports.texts(), QStringList{"Plik CSV (*.csv)"});
}

// A file where the folder should be fails for root too.
void TestCsvSave::aFailedSaveIsReportedAndLeavesTheFileThere()
{
    SavedTable table;
    QFile blocker(table.path(QStringLiteral("plik")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("stary");
    blocker.close();
    table.ports.files.push_back(table.path(QStringLiteral("plik/lista.csv")));
    saveShownRowsAsCsv(table.model, QStringLiteral("Zbiory"), table.ports);
    const QStringList errors = table.ports.texts(FakePorts::Kind::Error);
    QCOMPARE(errors.size(), 1);
    // Just the start is compared, which leaves open what the message says after the path.
    QVERIFY2(errors[0].startsWith(
                 QStringLiteral("Cannot create file %1").arg(table.path(QStringLiteral("plik/lista.csv")))),
             qPrintable(errors[0]));
    QFile kept(table.path(QStringLiteral("plik")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("stary"));
}

KWIB_TEST_GUILESS_MAIN(TestCsvSave)
#include "test_csv_save.moc"
