/*
 * Checks formattedExport, which reads the session's category file, composes one line per item from
 * ExportOptions, sorts the lines without regard to letter case, numbers them and writes them as
 * UTF-8 to the path the save dialog gives. A table of category bytes, options and expected output
 * covers composing, sorting and damaged files; separate tests cover numbering, the dialogs and the
 * returned DialogOutcome. Each test must write its category, if it needs one, and set it in the
 * session before exportTo runs the export.
 */
#include "core/Session.h"
#include "export/FormattedExport.h"
#include "format/Cp1250.h"
#include "TestMain.h"

#include "FakePorts.h"
#include "TempStartDir.h"

#include <QTest>

// Lets ExportOptions be a column of the test table, as addColumn and QFETCH pass values through
// the meta-type system. It has to stand at global scope, ahead of those uses.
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

// Items named by names, in this order, each with all four descriptions left empty.
QByteArray namedItems(const QStringList &names)
{
    // One name "b" becomes the three lines of a record: "b", marker, "0", then twice a space,
    // marker, space. The literal is broken after \xB6 because the 0 is a hex digit and would be
    // taken into the escape.
    QByteArray file;
    for (const QString &name : names)
        file += Cp1250::encode(name) + "\xB6"
                                       "0\r\n \xB6 \r\n \xB6 \r\n";
    return file;
}

// The exported file of these lines, as other programs of the desktop read it.
QByteArray exportedLines(const QStringList &lines)
{
    // CR LF follows the last line too, so an empty list gives zero bytes and not a lone line end.
    QByteArray file;
    for (const QString &line : lines)
        file += line.toUtf8() + "\r\n";
    return file;
}

// Only the names, unnumbered: the lines are the names the sort sees.
ExportOptions namesOnly()
{
    // By default numbering is on and the first description is chosen, as the "defaults" row shows
    // with "2) Rower - czerwony". Both must be turned off to leave the bare name.
    ExportOptions options;
    options.numbering = false;
    options.descriptions[0].chosen = false;
    return options;
}

} // namespace

class TestFormattedExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesTheComposedLines_data();
    void writesTheComposedLines();
    void numbersAfterSorting();
    void numbersRunPastNinetyNine();
    void emptyCategoryGivesAnEmptyFile();
    void missingCategoryFileClosesSilently();
    void cancelledClosesWithoutWriting();
    void fileThatCannotBeCreatedKeepsTheDialogOpen();
    void needsACategoryToOpen();

private:
    void exportTo(const Session &session, FakePorts &ports, const QString &file, const ExportOptions &options,
                  DialogOutcome expected = DialogOutcome::Close);
};

// An empty file leaves ports.files untouched, which makes the save dialog count as cancelled. A
// failed comparison returns only from this helper, so the calling test still goes on to its own
// checks.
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
    // Rower stands first in the file but Książka sorts before it, so Książka gets number 1. Of the
    // four descriptions only the first is written.
    QTest::newRow("defaults") << twoItems << ExportOptions{}
                              << QByteArray("1) Ksi\xC4\x85\xC5\xBC"
                                            "ka - Lem\r\n2) Rower - czerwony\r\n");

    ExportOptions checkWords;
    checkWords.numbering = false;
    checkWords.checkState = true;
    checkWords.checkedText = "tak";
    checkWords.uncheckedText = "nie";
    // The braces hold whether the description is chosen, the text before it and the text after it.
    // The check word goes between name and description: "Rower", " - ", "tak", then " (czerwony)".
    checkWords.descriptions[0] = {true, " (", ")"};
    QTest::newRow("check words and brackets") << twoItems << checkWords
                                              << QByteArray("Ksi\xC4\x85\xC5\xBC"
                                                            "ka - nie (Lem)\r\nRower - tak (czerwony)\r\n");

    ExportOptions twoDescriptions;
    twoDescriptions.numbering = false;
    // The text after one description and the text before the next are both written, even when
    // equal: "Lem" + "; " + "; " + " ". The final space is Książka's second description, since an
    // empty one is stored as a single space.
    twoDescriptions.descriptions[0] = {true, " - ", "; "};
    twoDescriptions.descriptions[1] = {true, "; ", ""};
    QTest::newRow("shared separator written twice")
        << twoItems << twoDescriptions
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - Lem; ;  \r\nRower - czerwony; ; 2004\r\n");

    ExportOptions allFour;
    allFour.numbering = false;
    allFour.descriptions = {{{true, "<", ">"}, {true, "[", "]"}, {true, "{", "}"}, {true, "(", ")"}}};
    QTest::newRow("all four descriptions in order")
        << kwBytes("N|0\na|b\nc|d\n") << allFour << QByteArray("N<a>[b]{c}(d)\r\n");
    // The file ends after the flag, so the descriptions are truly empty and give "<>". A
    // description stored as a space would give "< >".
    QTest::newRow("missing lines give empty texts")
        << kwBytes("N|0") << allFour << QByteArray("N<>[]{}()\r\n");

    ExportOptions onlyCheck;
    onlyCheck.numbering = false;
    onlyCheck.checkState = true;
    onlyCheck.checkSeparator = ":";
    onlyCheck.checkedText = "T";
    onlyCheck.uncheckedText = "N";
    onlyCheck.descriptions[0].chosen = false;
    // The flag is compared as text, not as a number or a truth value. 1, True, an empty flag, a
    // name line without a marker and "-1" followed by a space all count as unchecked; only D is
    // checked.
    QTest::newRow("only the exact -1 is checked")
        << kwBytes("A|1\n | \n | \nB|True\n | \n | \nC|\n | \n | \nD|-1\n | \n | \nE\n | \n | \nF|-1 \n | \n "
                   "| \n")
        << onlyCheck << QByteArray("A:N\r\nB:N\r\nC:N\r\nD:T\r\nE:N\r\nF:N\r\n");

    // The sort must be stable. b, B and b are equal once case is ignored, so they keep their
    // places 1, 2 and 7 from the file, and so do Bb and bB after them.
    QTest::newRow("letter case ignored, equal lines in file order")
        << namedItems({"b", "B", "a", "Bb", "A", "bB", "b"}) << namesOnly()
        << exportedLines({"a", "A", "b", "B", "b", "Bb", "bB"});

    // An accented letter is a letter of its own and not a variant that only breaks ties: "ab"
    // comes before "Ąa" although b follows a. Likewise ź comes after z, and ż after ź.
    QTest::newRow("Polish letters after their Latin ones")
        << namedItems({u"żaba"_qs, u"zebra"_qs, u"źrebię"_qs, u"ąb"_qs,   u"ab"_qs,   u"Łoś"_qs,
                       u"lis"_qs,  u"mak"_qs,   u"ósemka"_qs, u"osa"_qs,  u"pies"_qs, u"śliwka"_qs,
                       u"sowa"_qs, u"tama"_qs,  u"ćma"_qs,    u"cyna"_qs, u"Ęta"_qs,  u"ewa"_qs,
                       u"ńa"_qs,   u"nora"_qs,  u"Ąa"_qs})
        << namesOnly()
        << exportedLines({u"ab"_qs,    u"Ąa"_qs,     u"ąb"_qs,   u"cyna"_qs, u"ćma"_qs,    u"ewa"_qs,
                          u"Ęta"_qs,   u"lis"_qs,    u"Łoś"_qs,  u"mak"_qs,  u"nora"_qs,   u"ńa"_qs,
                          u"osa"_qs,   u"ósemka"_qs, u"pies"_qs, u"sowa"_qs, u"śliwka"_qs, u"tama"_qs,
                          u"zebra"_qs, u"źrebię"_qs, u"żaba"_qs});

    // Their first forty characters are the same, so the order is settled only far into each line.
    const QString stamp = u"Znaczek pocztowy Polska 1965 seria kwiaty"_qs;
    // The bare stamp comes first as a prefix of the others. "nr a" and the two "nr A" lines are
    // equal without case and stay in file order, while "NR ĄA" falls between "nr ą" and "nr ąb".
    // The é, which is not a Polish letter, still sorts after e.
    QTest::newRow("long lines alike until their ends")
        << namedItems({stamp + u" nr B"_qs, stamp + u" nr a"_qs, stamp.toLower() + u" nr A"_qs,
                       stamp + u" nr A"_qs, stamp, stamp + u" nr ą"_qs, stamp + u" nr b"_qs,
                       stamp + u" nr é"_qs, stamp + u" nr e"_qs, stamp + u" nr ąb"_qs,
                       stamp.toUpper() + u" NR ĄA"_qs})
        << namesOnly()
        << exportedLines({stamp, stamp + u" nr a"_qs, stamp.toLower() + u" nr A"_qs, stamp + u" nr A"_qs,
                          stamp + u" nr ą"_qs, stamp.toUpper() + u" NR ĄA"_qs, stamp + u" nr ąb"_qs,
                          stamp + u" nr B"_qs, stamp + u" nr b"_qs, stamp + u" nr e"_qs,
                          stamp + u" nr é"_qs});

    ExportOptions everything;
    everything.checkState = true;
    everything.checkSeparator = u" → "_qs;
    everything.checkedText = u"✔ tak"_qs;
    everything.uncheckedText = u"nie"_qs;
    everything.descriptions = {{{true, u"["_qs, u"]"_qs},
                                {true, u" «"_qs, u"» "_qs},
                                {true, u"("_qs, u")"_qs},
                                {true, u" — "_qs, {}}}};
    // The arrow and the tick do not exist in Windows-1250, so the options' texts must reach the
    // UTF-8 output without passing through the category's encoding. The bytes 80, 84, 94 and 96
    // are decoded on the way to €, the quotation marks and the dash.
    QTest::newRow("every option, separators outside the code page")
        << QByteArray("Ksi\xB9\xBF"
                      "ka\xB6-1\r\nLem\xB6 \r\n \xB6"
                      "P\xF3\xB3ka 3\r\n"
                      "atlas\xB6"
                      "0\r\n\x80 12\xB6\x84"
                      "cytat\x94\r\nstary\xB6\x96\r\n")
        << everything
        << exportedLines({u"1) atlas → nie[€ 12] «„cytat”» (stary) — –"_qs,
                          u"2) Książka → ✔ tak[Lem] « » ( ) — Półka 3"_qs});

    // The flag "-\r1" must read as "-1", so CRs are dropped before it is compared. The expected
    // text is the same as for the undamaged items in "check words and brackets".
    QTest::newRow("stray CRs dropped, the flag's too")
        << QByteArray("Ro\rwer\xB6-\r1\r\nczer\rwony\xB6"
                      "2004\r\n \xB6 \r\n"
                      "Ksi\xB9\xBF"
                      "ka\xB6"
                      "0\r\r\nLem\xB6 \r\n \xB6 \r")
        << checkWords
        << QByteArray("Ksi\xC4\x85\xC5\xBC"
                      "ka - nie (Lem)\r\nRower - tak (czerwony)\r\n");

    // A's record stops after "opis" and its marker, so its other three descriptions are empty,
    // while B's are stored spaces. The incomplete record is still exported and sorted.
    QTest::newRow("last record cut short") << kwBytes("B|0\n | \n | \nA|-1\nopis|") << allFour
                                           << QByteArray("A<opis>[]{}()\r\nB< >[ ]{ }( )\r\n");

    // A whole record for A follows the empty line, yet it must not be reached: an empty name ends
    // the list.
    QTest::newRow("empty name line ends the walk")
        << kwBytes("B|0\n | \n | \n\nA|0\n | \n | \n") << namesOnly() << QByteArray("B\r\n");
    // The line here holds one CR before its own CR LF. With stray CRs dropped it is empty, so it
    // ends the list as well.
    QTest::newRow("name line of a stray CR ends the walk")
        << kwBytes("B|0\n | \n | \n\r\nA|0\n | \n | \n") << namesOnly() << QByteArray("B\r\n");

    QTest::newRow("zero bytes") << QByteArray() << ExportOptions{} << QByteArray();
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
    // This export leaves the dialog's treatment of hidden files at PlatformDefault, where
    // exportItemNames asks for Listed. The index is valid because the comparison above has already
    // found one dialog.
    QCOMPARE(ports.shown[0].hidden, HiddenFiles::PlatformDefault);
    // The export only reads the category; its bytes must be the same afterwards.
    QCOMPARE(dir.readCategory("Rzeczy"), category);
}

void TestFormattedExport::numbersAfterSorting()
{
    TempStartDir dir;
    QByteArray category;
    // Writes eleven items from k down to a. Were the lines numbered before sorting, k would be
    // number 1; were they sorted with their numbers, "10)" would come before "2)".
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

void TestFormattedExport::numbersRunPastNinetyNine()
{
    TempStartDir dir;
    QStringList names;
    // Names are padded to three digits so that their text order is also their numeric order, while
    // the expected numbers are unpadded: item 099 becomes "100) poz. 099".
    for (int i = 149; i >= 0; --i)
        names.append(QStringLiteral("poz. %1").arg(i, 3, 10, QLatin1Char('0')));
    dir.writeCategory("Pozycje", namedItems(names));
    Session session(dir.nativePath());
    session.setCategoryFile("Pozycje.kw");
    ExportOptions options;
    options.descriptions[0].chosen = false;
    FakePorts ports;

    exportTo(session, ports, dir.path() + "/lista", options);

    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected.append(QStringLiteral("%1) poz. %2").arg(i + 1).arg(i, 3, 10, QLatin1Char('0')));
    QCOMPARE(dir.readFile("lista.txt"), exportedLines(expected));
}

void TestFormattedExport::emptyCategoryGivesAnEmptyFile()
{
    TempStartDir dir;
    // The leading empty line ends the list before A, so there are no items although the file has
    // bytes. The export still asks for a path and empties the old lista.txt.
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

    // A path is queued but no dialog is shown, so the category must be read before the user is
    // asked where to save.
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
    // The category file does not lie directly in dir.path(), so an empty listing means that the
    // export left nothing there.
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

    // The failure returns StayOpen, unlike a cancelled save dialog or a missing category file,
    // which both return Close.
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
    // Still the one message of the first call: permission to open is given without a dialog.
    QCOMPARE(ports.shown.size(), 1);
}

KWIB_TEST_GUILESS_MAIN(TestFormattedExport)
#include "test_formatted_export.moc"
