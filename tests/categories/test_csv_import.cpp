/*
 * These tests read a CSV file and import it as a new category against fake ports, with no dialog
 * on screen. The fixture puts one category on disk and shows it; chooseCsvImport() then takes the
 * queued path and gives the read file or nothing, and importCsvCategory() writes that result under
 * a name. The cases that must change nothing compare the category folder's tree, and some also the
 * window's lines, with what they were before.
 */
#include "categories/CategoryMessages.h"
#include "categories/CsvImport.h"
#include "categories/CsvImportMessages.h"
#include "core/Ports.h"
#include "TestMain.h"

#include "CategoryFixture.h"

#include <QTest>

namespace
{

const QString CsvFilter = QStringLiteral("Plik CSV|*.csv|Wszystkie pliki|*");

// A spreadsheet's list of books, as LibreOffice writes one with Polish settings.
const QByteArray Books = QByteArrayLiteral("Tytuł;Przeczytana;Autor\r\n"
                                           "Lalka;tak;Prus\r\n"
                                           "Ogniem i mieczem;;Sienkiewicz\r\n"
                                           "Ferdydurke;NIE;\r\n");
// Each row becomes three lines: the name with its mark, then two lines of two descriptions each.
// "Lalka;tak;Prus" gives mark -1, while an empty mark and "NIE" give 0; missing descriptions
// become a single space.
const QByteArray BooksCategory = kwBytes("Lalka|-1\nPrus| \n | \n"
                                         "Ogniem i mieczem|0\nSienkiewicz| \n | \n"
                                         "Ferdydurke|0\n | \n | \n");

struct CsvImportFixture : CategoryFixture {
    CsvImportFixture()
    {
        // Written before show(), so that the category list loaded there already holds Alfa.
        dir.writeCategory("Alfa", kwBytes("Mapa|-1\nopis| \n | \n"));
        show("Alfa");
    }

    // Chooses the file, as the person would in the open-file dialog, and reads it.
    std::optional<CsvImportFile> choose(const QString &relativePath, const QByteArray &bytes)
    {
        dir.writeFile(relativePath, bytes);
        // A queue left empty counts as a cancelled choice, so the path has to be there before
        // chooseCsvImport() runs.
        ports.files.push_back(dir.path() + '/' + relativePath);
        return chooseCsvImport(ports);
    }
};

} // namespace

class TestCsvImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsUnderTheTypedNameInOneSave();
    void listsTheFirstTenProblemsAndWritesNothing();
    void anUnreadableFileIsReported();
    void cancellingTheChoiceDoesNothing();
    void keepsTheAddDialogsRulesForTheName_data();
    void keepsTheAddDialogsRulesForTheName();
    void countsInPolish_data();
    void countsInPolish();
};

void TestCsvImport::importsUnderTheTypedNameInOneSave()
{
    CsvImportFixture f;
    QStringList window = windowOf(f.session, f.presenter);

    const std::optional<CsvImportFile> file = f.choose("skad/Książki.2024.csv", Books);
    QVERIFY(file);
    // Only the last suffix goes: the dot inside "Książki.2024" is part of the name.
    QCOMPARE(file->proposedName, "Książki.2024");
    QCOMPARE(f.ports.texts(FakePorts::Kind::OpenFile), QStringList{CsvFilter});
    // Reading alone writes no category. The 22 bytes are 9 + 8 + 5 for Alfa's three lines, each
    // ending in two bytes.
    QCOMPARE(fileTree(f.dir.katPath()), QStringList{"Alfa.kw 22"});

    QCOMPARE(importCsvCategory(f.session, f.ports, *file, "Moje książki"), DialogOutcome::Close);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information),
             QStringList{"Zaimportowano 3 pozycje do kategorii \"Moje książki\"."});
    QCOMPARE(f.dir.readCategory("Moje książki"), BooksCategory);
    // One save, nothing left beside it.
    QCOMPARE(f.dir.katEntries(), QStringList({"Alfa.kw", "Moje książki.kw"}));
    // The list is refilled; the open category stays open, the new one is not chosen.
    window.last() = "listed=Alfa,Moje książki";
    QCOMPARE(windowOf(f.session, f.presenter), window);
}

void TestCsvImport::listsTheFirstTenProblemsAndWritesNothing()
{
    CsvImportFixture f;
    // Books takes rows 1 to 4, its header included, so the first bad row is 5. The quoted line
    // break in row 9 does not start a new row, which is why the empty one after it is row 10.
    QByteArray csv = Books;
    // Rows 5 to 10 each hold a problem of another kind, row 11 is fine, rows 12 to 17 lack names.
    csv += ";tak\r\n"
           "Pan Tadeusz;może\r\n"
           "Krzyżacy;tak;a¶b\r\n"
           "Квітка;nie\r\n"
           "\"Dwa\r\nwiersze\";nie\r\n"
           "\r\n"
           "Potop;nie;;;;x\r\n";
    // With these six there are twelve problems. The message holds ten, up to row 15, and one
    // closing line stands for rows 16 and 17.
    for (int i = 0; i < 6; ++i)
        csv += ";nie\r\n";
    const std::optional<CsvImportFile> file = f.choose("skad/Zle.csv", csv);
    QVERIFY(!file);
    QCOMPARE(
        f.ports.texts(FakePorts::Kind::Error),
        QStringList{"Plik \"Zle.csv\" ma błędy; nic nie zaimportowano:\n"
                    "Wiersz 5: brak nazwy\n"
                    "Wiersz 6: nieznane zaznaczenie \"może\"\n"
                    "Wiersz 7, opis 1: znak ¶ jest niedozwolony\n"
                    "Wiersz 8, nazwa: znaku \"К\" nie można zapisać w kategorii\n"
                    "Wiersz 9, nazwa: podział wiersza w polu jest niedozwolony\n"
                    "Wiersz 10: pusty wiersz\n"
                    "Wiersz 12: brak nazwy\n"
                    "Wiersz 13: brak nazwy\n"
                    "Wiersz 14: brak nazwy\n"
                    "Wiersz 15: brak nazwy\n"
                    "…i dalsze błędy\n"
                    "Zaznaczenie: tak, x, 1, -1, prawda lub true; brak zaznaczenia: nie, 0, fałsz, false "
                    "lub puste pole."});
    // The file choice and a single message, not one message for each problem.
    QCOMPARE(f.ports.shown.size(), 2);
    QCOMPARE(fileTree(f.dir.katPath()), QStringList{"Alfa.kw 22"});
}

void TestCsvImport::anUnreadableFileIsReported()
{
    CsvImportFixture f;
    // Queued by hand because choose() would write the file first.
    const QString missing = f.dir.path() + "/skad/Brak.csv";
    f.ports.files.push_back(missing);
    QVERIFY(!chooseCsvImport(f.ports));
    QCOMPARE(f.ports.texts(FakePorts::Kind::Error), QStringList{"Cannot open file " + missing + "."});
    QCOMPARE(fileTree(f.dir.katPath()), QStringList{"Alfa.kw 22"});
}

void TestCsvImport::cancellingTheChoiceDoesNothing()
{
    CsvImportFixture f;
    const QStringList window = windowOf(f.session, f.presenter);
    QVERIFY(!chooseCsvImport(f.ports));
    QCOMPARE(f.ports.texts(), QStringList{CsvFilter});
    QCOMPARE(windowOf(f.session, f.presenter), window);
    QCOMPARE(fileTree(f.dir.katPath()), QStringList{"Alfa.kw 22"});
}

void TestCsvImport::keepsTheAddDialogsRulesForTheName_data()
{
    QTest::addColumn<QString>("name");
    // An empty text means that no such message is expected; refused means that one error is.
    QTest::addColumn<QString>("information");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << QString() << CategoryMessages::emptyName() << false;
    QTest::newRow("taken") << "Alfa" << CategoryMessages::nameTaken("Alfa") << false;
    // Names are compared without regard to letter case, yet the message quotes the name as typed.
    QTest::newRow("taken in another letter case") << "ALFA" << CategoryMessages::nameTaken("ALFA") << false;
    // A slash separates folders, so this name is neither empty nor taken and fails only later,
    // which gives an error and no information.
    QTest::newRow("refused by the file system") << "a/b" << QString() << true;
}

void TestCsvImport::keepsTheAddDialogsRulesForTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, information);
    QFETCH(bool, refused);
    CsvImportFixture f;
    const std::optional<CsvImportFile> file = f.choose("Książki.csv", Books);
    QVERIFY(file);
    const QStringList window = windowOf(f.session, f.presenter);

    QCOMPARE(importCsvCategory(f.session, f.ports, *file, name), DialogOutcome::StayOpen);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information),
             information.isEmpty() ? QStringList() : QStringList{information});
    QCOMPARE(f.ports.texts(FakePorts::Kind::Error).size(), refused ? 1 : 0);
    QCOMPARE(f.dir.readCategory("Alfa"), kwBytes("Mapa|-1\nopis| \n | \n"));
    QCOMPARE(fileTree(f.dir.katPath()), QStringList{"Alfa.kw 22"});
    QCOMPARE(windowOf(f.session, f.presenter), window);

    // The dialog stays open for another name, and the file read once imports under it.
    QCOMPARE(importCsvCategory(f.session, f.ports, *file, "Nowa"), DialogOutcome::Close);
    // A refused name must not use up the read file: the second import still writes all three
    // books.
    QCOMPARE(f.dir.readCategory("Nowa"), BooksCategory);
}

// The word after the number follows Polish plural rules: 1 alone takes "pozycję", numbers ending
// in 2 to 4 take "pozycje" unless they end in 12 to 14, and the rest take "pozycji". So 22 and 122
// differ from 12 and 112, and 21 does not go with 1.
void TestCsvImport::countsInPolish_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    const QList<std::pair<int, const char *>> cases{
        {0, "0 pozycji"},     {1, "1 pozycję"},     {2, "2 pozycje"},
        {4, "4 pozycje"},     {5, "5 pozycji"},     {11, "11 pozycji"},
        {12, "12 pozycji"},   {14, "14 pozycji"},   {21, "21 pozycji"},
        {22, "22 pozycje"},   {24, "24 pozycje"},   {25, "25 pozycji"},
        {101, "101 pozycji"}, {102, "102 pozycje"}, {112, "112 pozycji"},
        {113, "113 pozycji"}, {122, "122 pozycje"}, {1000000, "1000000 pozycji"},
    };
    for (const auto &[count, text] : cases)
        QTest::newRow(text) << count << QString::fromUtf8(text);
}

void TestCsvImport::countsInPolish()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(CsvImportMessages::imported(count, "Zbiór"),
             QString("Zaimportowano %1 do kategorii \"Zbiór\".").arg(text));
}

KWIB_TEST_GUILESS_MAIN(TestCsvImport)
#include "test_csv_import.moc"
