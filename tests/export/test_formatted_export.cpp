/*
 * Checks the formatted export of a stored category to a text file. formattedExport reads the
 * session's category, sorts the items and composes a CRLF-ended UTF-8 line for each from the
 * options: number, name, check word, then the chosen descriptions with their separators. The tests
 * also fix the returned DialogOutcome: Close after success, cancelling or a missing category file,
 * StayOpen when the file cannot be created.
 */
#include "core/Session.h"
#include "export/FormattedExport.h"
#include "TestMain.h"

#include "FakePorts.h"
#include "TempStartDir.h"

#include <QTest>

// A QTest data column needs a type known to Qt's meta-type system.
Q_DECLARE_METATYPE(ExportOptions)

namespace
{

const QString Filter = QStringLiteral("Plik tekstowy (*.txt)");

// Rower is checked; Książka's second description and both of their last two were left empty.
const char *const TwoItems = "Rower|-1\n"
                             "czerwony|2004\n"
                             " | \n"
                             "Ksi\xB9\xBFka|0\n"
                             "Lem| \n"
                             " | \n";

struct Run {
    DialogOutcome outcome;
    FakePorts ports;
};

} // namespace

class TestFormattedExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheComposedLines_data();
    void writesTheComposedLines();
    void numbersAfterSorting();
    void emptyCategoryGivesAnEmptyFile();
    void missingCategoryFileClosesSilently();
    void cancelledClosesWithoutWriting();
    void fileThatCannotBeCreatedKeepsTheDialogOpen();
    void needsACategoryToOpen();

private:
    void exportTo(const Session &session, FakePorts &ports, const QString &file, const ExportOptions &options,
                  DialogOutcome expected = DialogOutcome::Close);
};

// An empty file name leaves the ports without an answer, so the save dialog is cancelled. A failed
// QCOMPARE returns only from this helper; the caller's own checks still run.
void TestFormattedExport::exportTo(const Session &session, FakePorts &ports, const QString &file,
                                   const ExportOptions &options, DialogOutcome expected)
{
    if (!file.isEmpty())
        ports.files = {file};
    QCOMPARE(formattedExport(session, ports, options), expected);
}

void TestFormattedExport::writesTheComposedLines_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<ExportOptions>("options");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray twoItems = kwBytes(TwoItems);
    // The defaults number the lines and append the first description after " - ", without a check
    // word. Książka is stored second but sorts first, so it gets number 1.
    QTest::newRow("defaults") << twoItems << ExportOptions{}
                              << QByteArray("1) Ksi\xC4\x85\xC5\xBC"
                                            "ka - Lem\r\n2) Rower - czerwony\r\n");

    // The check separator keeps its default " - ", and the word comes before the description:
    // Książka, " - ", nie, " (", Lem, ")".
    ExportOptions checkWords;
    checkWords.numbering = false;
    checkWords.checkState = true;
    checkWords.checkedText = "tak";
    checkWords.uncheckedText = "nie";
    checkWords.descriptions[0] = {true, " (", ")"};
    QTest::newRow("check words and brackets") << twoItems << checkWords
                                              << QByteArray("Ksi\xC4\x85\xC5\xBC"
                                                            "ka - nie (Lem)\r\nRower - tak (czerwony)\r\n");

    // The "; " after the first description and the one before the second are both written, not
    // merged. Książka's second description is a single space, so its line ends in two spaces.
    ExportOptions twoDescriptions;
    twoDescriptions.numbering = false;
    twoDescriptions.descriptions[0] = {true, " - ", "; "};
    twoDescriptions.descriptions[1] = {true, "; ", ""};
    QTest::newRow("shared separator written twice")
        << twoItems << twoDescriptions
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - Lem; ;  \r\nRower - czerwony; ; 2004\r\n");

    // After the name line come two lines with two descriptions each: a|b gives the first two, c|d
    // the last two.
    ExportOptions allFour;
    allFour.numbering = false;
    allFour.descriptions = {{{true, "<", ">"}, {true, "[", "]"}, {true, "{", "}"}, {true, "(", ")"}}};
    QTest::newRow("all four descriptions in order")
        << kwBytes("N|0\na|b\nc|d\n") << allFour << QByteArray("N<a>[b]{c}(d)\r\n");
    // Only the name line exists, yet the separators of chosen descriptions are still written
    // around the empty texts.
    QTest::newRow("missing lines give empty texts")
        << kwBytes("N|0") << allFour << QByteArray("N<>[]{}()\r\n");

    ExportOptions onlyCheck;
    onlyCheck.numbering = false;
    onlyCheck.checkState = true;
    onlyCheck.checkSeparator = ":";
    onlyCheck.checkedText = "T";
    onlyCheck.uncheckedText = "N";
    onlyCheck.descriptions[0].chosen = false;
    // Unchecked are 1, True, nothing after the bar, no bar at all, and -1 with a trailing space; D
    // alone gives T.
    QTest::newRow("only the exact -1 is checked")
        << kwBytes("A|1\n | \n | \nB|True\n | \n | \nC|\n | \n | \nD|-1\n | \n | \nE\n | \n | \nF|-1 \n | \n "
                   "| \n")
        << onlyCheck << QByteArray("A:N\r\nB:N\r\nC:N\r\nD:T\r\nE:N\r\nF:N\r\n");
}

void TestFormattedExport::writesTheComposedLines()
{
    QFETCH(QByteArray, category);
    QFETCH(ExportOptions, options);
    QFETCH(QByteArray, expected);
    TempStartDir dir;
    dir.writeCategory("Rzeczy", category);
    Session session(dir.nativePath());
    session.setCategoryFile("Rzeczy.kw");
    FakePorts ports;

    exportTo(session, ports, dir.path() + "/lista.doc", options);

    QCOMPARE(dir.readFile("lista.txt"), expected);
    QCOMPARE(ports.texts(), QStringList{Filter});
    QCOMPARE(ports.shown[0].hidden, HiddenFiles::PlatformDefault);
    QCOMPARE(dir.readCategory("Rzeczy"), category);
}

void TestFormattedExport::numbersAfterSorting()
{
    TempStartDir dir;
    QByteArray category;
    // Stored from k down to a, so numbering in file order would give "1) k". Eleven items also
    // reach two digits: sorting the finished lines as text would put "10) j" before "2) b".
    for (char name = 'k'; name >= 'a'; --name)
        category += kwBytes("?|0\n | \nc|d\n").replace('?', name);
    dir.writeCategory("Litery", category);
    Session session(dir.nativePath());
    session.setCategoryFile("Litery.kw");
    ExportOptions options;
    options.descriptions[0].chosen = false;
    FakePorts ports;

    exportTo(session, ports, dir.path() + "/lista", options);

    QCOMPARE(dir.readFile("lista.txt"),
             QByteArray("1) a\r\n2) b\r\n3) c\r\n4) d\r\n5) e\r\n6) f\r\n7) g\r\n8) "
                        "h\r\n9) i\r\n10) j\r\n11) k\r\n"));
}

void TestFormattedExport::emptyCategoryGivesAnEmptyFile()
{
    TempStartDir dir;
    // The empty line stands where the first name belongs and leaves nothing to export, although
    // item A follows it.
    dir.writeCategory("Pusta", kwBytes("\nA|0\n | \n | \n"));
    dir.writeFile("lista.txt", "stara\r\n");
    Session session(dir.nativePath());
    session.setCategoryFile("Pusta.kw");
    FakePorts ports;

    exportTo(session, ports, dir.path() + "/lista.txt", ExportOptions{});

    QCOMPARE(dir.readFile("lista.txt"), QByteArray(""));
    QCOMPARE(ports.texts(), QStringList{Filter});
}

void TestFormattedExport::missingCategoryFileClosesSilently()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    session.setCategoryFile("Brak.kw");
    FakePorts ports;

    exportTo(session, ports, dir.path() + "/lista.txt", ExportOptions{});

    // Not even the save dialog appears, and the outcome is still Close, exportTo's default
    // expectation.
    QVERIFY(ports.shown.isEmpty());
    QCOMPARE(dir.readFile("lista.txt"), QByteArray("<missing>"));
}

void TestFormattedExport::cancelledClosesWithoutWriting()
{
    TempStartDir dir;
    dir.writeCategory("Rzeczy", kwBytes(TwoItems));
    Session session(dir.nativePath());
    session.setCategoryFile("Rzeczy.kw");
    FakePorts ports;

    exportTo(session, ports, {}, ExportOptions{});

    QCOMPARE(ports.texts(), QStringList{Filter});
    // The listing covers the top directory only, where the category file does not show up, so an
    // entry here would come from the export.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

void TestFormattedExport::fileThatCannotBeCreatedKeepsTheDialogOpen()
{
    TempStartDir dir;
    dir.writeCategory("Rzeczy", kwBytes(TwoItems));
    dir.writeFile("plik", "x");
    Session session(dir.nativePath());
    session.setCategoryFile("Rzeczy.kw");
    FakePorts ports;

    // Unlike cancelling, a failed creation must return StayOpen.
    exportTo(session, ports, dir.path() + "/plik/lista", ExportOptions{}, DialogOutcome::StayOpen);

    QCOMPARE(ports.texts(FakePorts::Kind::Error),
             QStringList{"Cannot create file " + dir.path() + "/plik/lista.txt: Not a directory."});
    QCOMPARE(dir.readFile("plik"), QByteArray("x"));
}

void TestFormattedExport::needsACategoryToOpen()
{
    TempStartDir dir;
    Session session(dir.nativePath());
    FakePorts ports;
    QVERIFY(!mayOpenFormattedExport(session, ports));
    QCOMPARE(ports.texts(FakePorts::Kind::Information), QStringList{QString("Musisz wybrać kategorię !")});

    // A category is enough: its file is looked for only when the export runs.
    session.setCategoryFile("Brak.kw");
    QVERIFY(mayOpenFormattedExport(session, ports));
    // Counted over both calls: the one entry is the first call's message, so the second showed
    // nothing.
    QCOMPARE(ports.shown.size(), 1);
}

KWIB_TEST_GUILESS_MAIN(TestFormattedExport)
#include "test_formatted_export.moc"
