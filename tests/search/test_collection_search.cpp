/*
 * Checks the search for a text through category files, from matching a single record up to the
 * Polish sentences that sum up a result. The scan tests hand bytes built in memory to
 * scanCategoryFile and compare the hits it returns. The search tests write categories into a
 * temporary start directory, start a CollectionSearch and let Reports collect its signals while
 * the event loop runs. The scan expects its text already lower-cased and in Windows-1250, whereas
 * CollectionSearch::start takes it as typed. The last tests feed the result list and the message
 * texts directly, without any search.
 */
#include "disk/SystemError.h"
#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "lists/ShownText.h"
#include "search/CollectionFileScan.h"
#include "search/CollectionResults.h"
#include "search/CollectionSearch.h"
#include "search/CollectionTexts.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <algorithm>
#include <limits>
#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Prepares typed text for a direct call of the scan. Lower-casing comes first, on the Unicode
// text, and only then the encoding to Windows-1250, so that Polish capitals are folded as letters
// and not as bytes.
QByteArray lowered(const QString &typed)
{
    return Cp1250::encode(LowerCase::lowered(typed));
}

// A limit no test file can reach, so every matching item comes back as a whole hit and not merely
// as part of the count.
constexpr qsizetype AllWhole = std::numeric_limits<qsizetype>::max();

// Turns hits into the lines a person reads, such as "Atlas (Zbiory): mapa nieba" for a match in a
// description and "Mapa (K)" for one in the name. Comparing these lines checks the item, its
// category and the matched text at once.
QStringList shown(const std::vector<CollectionHit> &hits)
{
    QStringList texts;
    for (const CollectionHit &hit : hits)
        texts.append(resultText(hit));
    return texts;
}

QStringList found(const QByteArray &file, const QByteArray &categoryFile, const QString &typed)
{
    return shown(scanCategoryFile(file, categoryFile, lowered(typed), AllWhole).hits);
}

// What a search reported, in the order it came.
struct Reports {
    // Gathered across categories in the order of the signals, so a comparison also proves that
    // categories are reported in the order they were listed.
    QStringList hits;
    // Each category's file and how many items it holds.
    QStringList counts;
    QStringList unreadable;
    // A count and not a flag, so that a search that finishes twice, or a replaced one that
    // finishes as well, is noticed.
    int finished = 0;
    QList<int> progress;

    // The connections capture this object's address, so it must neither move nor be copied, and
    // must be alive whenever the search emits. Create it before start(), or early reports could be
    // missed.
    explicit Reports(CollectionSearch &search)
    {
        QObject::connect(&search, &CollectionSearch::found, [this](const CategoryFinds &finds) {
            hits += shown(finds.hits);
            counts.append(QString::fromLatin1(finds.categoryFile) + ": " + QString::number(finds.items));
        });
        QObject::connect(&search, &CollectionSearch::unreadable,
                         [this](const QByteArray &file, const QString &error) {
                             unreadable.append(QString::fromLatin1(file) + ": " + error);
                         });
        // Keeps only the number of categories searched so far; the second argument of the signal
        // is ignored.
        QObject::connect(&search, &CollectionSearch::progressed,
                         [this](int searched, int) { progress.append(searched); });
        QObject::connect(&search, &CollectionSearch::finished, [this] { ++finished; });
    }
};

// Gives the file names as start() wants them: bytes in Windows-1250 with the extension, "Alfa"
// becoming "Alfa.kw". The order of the names is the order of the search.
std::vector<QByteArray> filesOf(const QStringList &names)
{
    std::vector<QByteArray> files;
    for (const QString &name : names)
        files.push_back(Cp1250::encode(name) + ".kw");
    return files;
}

} // namespace

// Qt Test runs these slots in the order they are declared, and runs a slot once for each row added
// by the slot of the same name ending in _data.
class TestCollectionSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchingRule_data();
    void matchingRule();
    void findsItemsAsTheWalkReadsThem();
    void countsTheItemsPastThoseWantedWhole();
    void showsTheMatchedDescriptionCut();
    void searchesEveryCategoryAndGoesOnPastAnUnreadableOne();
    void aNewTextStopsTheSearchUnderWay_data();
    void aNewTextStopsTheSearchUnderWay();
    void cancelledSearchReportsNothing();
    void reportsTheFirstItemsWholeAndCountsTheRest();
    void resultsKeepTheFirstItemsAndCountTheRest();
    void summaryInPolishNumberForms_data();
    void summaryInPolishNumberForms();
    void unreadableCategoriesInOneReport();
};

// The record of the worked example, "¶" for the item marker: Kolekcja znaczków¶-1 /
// album niebieski¶strony 1-40 / ␠¶do uzupełnienia.
void TestCollectionSearch::matchingRule_data()
{
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<QString>("typed");
    // Where the first match lies: 0 for the name, 1 and 2 for the two descriptions of the first
    // line, 3 and 4 for those of the second, -1 for no match. "strony 1" stands after the marker
    // of the first line and so gives 2.
    QTest::addColumn<int>("matched");
    const QString name = u"Kolekcja znaczków¶-1"_qs;
    const QString first = u"album niebieski¶strony 1-40"_qs;
    const QString second = u" ¶do uzupełnienia"_qs;
    QTest::newRow("name") << name << first << second << "znaczk" << 0;
    QTest::newRow("name before a description that holds it too")
        << name << u"kolekcja¶x"_qs << second << "kolekcja" << 0;
    QTest::newRow("first description") << name << first << second << "niebieski" << 1;
    QTest::newRow("second description") << name << first << second << "strony 1" << 2;
    QTest::newRow("a space finds a placeholder") << u"Mapa¶0"_qs << u" ¶x"_qs << second << " " << 1;
    QTest::newRow("fourth description") << name << first << second << "uzupe" << 4;
    // Descriptions 2, 3 and 4 all hold the text; the lowest number wins.
    QTest::newRow("the first description that holds it")
        << name << u"x¶mapa"_qs << u"mapa¶mapa"_qs << "mapa" << 2;
    QTest::newRow("capitals typed") << name << first << second << "ALBUM NIEBIESKI" << 1;
    QTest::newRow("Polish capitals typed") << name << first << second << "ZNACZKÓW" << 0;
    QTest::newRow("Polish capitals stored") << u"ŻÓŁTY ŚLIMAK¶0"_qs << first << second << "żółty ślimak" << 0;
    QTest::newRow("Polish capitals on both sides")
        << u"Gęś¶0"_qs << u"ĄĆĘŁŃÓŚŹŻ¶x"_qs << second << "ąćęłńóśźż" << 1;
    // The number after the name line's marker is no part of the searched text, although "-1"
    // plainly stands in the file.
    QTest::newRow("flag checked not searched") << name << first << second << "-1" << -1;
    QTest::newRow("flag unchecked not searched") << u"Mapa¶0"_qs << u"a¶b"_qs << u"c¶d"_qs << "0" << -1;
    QTest::newRow("name and flag together") << name << first << second << u"ków¶-"_qs << -1;
    QTest::newRow("across two descriptions") << name << first << second << u"niebieski¶strony"_qs << -1;
    // The name line is split at its last marker: "Kolekcja¶A¶0" is the name "Kolekcja¶A" and the
    // flag "0", so the text may contain a marker and still match.
    QTest::newRow("marker inside a name") << u"Kolekcja¶A¶0"_qs << first << second << u"ja¶a"_qs << 0;
    // A description line is split at its last marker too: "x¶y¶z" is "x¶y" and "z". That is why
    // "x¶y" is found in the first description, while "y¶z" in the next row would span both and is
    // not.
    QTest::newRow("marker inside the first description") << name << u"x¶y¶z"_qs << second << u"x¶y"_qs << 1;
    QTest::newRow("marker across the split of a description")
        << name << u"x¶y¶z"_qs << second << u"y¶z"_qs << -1;
    QTest::newRow("a line without a marker is all name")
        << u"Bez znacznika"_qs << first << second << "znacznika" << 0;
    QTest::newRow("nothing holds it") << name << first << second << "mapa" << -1;
    // Without this rule an empty text would match every item, since every string contains the
    // empty one.
    QTest::newRow("empty text matches nothing") << name << first << second << "" << -1;
}

void TestCollectionSearch::matchingRule()
{
    QFETCH(QString, nameLine);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    QFETCH(QString, typed);
    QFETCH(int, matched);
    const QByteArray file = Cp1250::encode(nameLine + "\r\n" + firstLine + "\r\n" + secondLine + "\r\n");
    const std::vector<CollectionHit> hits = scanCategoryFile(file, "K.kw", lowered(typed), AllWhole).hits;
    // The file holds a single record, so a second hit would mean an item is reported once per
    // matching text instead of once.
    QVERIFY(hits.size() <= 1);
    // An empty result becomes -1, the value the rows use for no match, which also keeps front()
    // from being called on an empty vector.
    QCOMPARE(hits.empty() ? -1 : hits.front().matchedText, matched);
}

// Records the walk never reads (after an empty name line) are never found, stray CRs are dropped as
// the walk drops them, and a record cut short still matches on what it has.
void TestCollectionSearch::findsItemsAsTheWalkReadsThem()
{
    const QByteArray file = kwBytes("Mapa Europy|0\n | \nstara ma\rpa|x\n"
                                    "Atlas|-1\nmapa nieba| \n | \n"
                                    "\n | \n | \n"
                                    "Mapa ukryta|0\n | \n | \n");
    // A name line with neither a line end nor description lines after it. The literal is broken
    // before the "0" because a hexadecimal escape takes in every hex digit that follows, and
    // "\xB60" would be one escape too large for a char.
    const QByteArray cutShort = kwBytes("Mapa|0\n | \n | \n") + "Kr\xF3tka mapa\xB6"
                                                                "0";

    // "Mapa Europy" matches by its name and is shown without a description, even though its third
    // description matches as well. "Mapa ukryta" is missing because the record before it has an
    // empty name line, where reading ends.
    QCOMPARE(found(file, "Zbiory.kw", "MAPA"),
             QStringList({"Mapa Europy (Zbiory)", "Atlas (Zbiory): mapa nieba"}));
    QCOMPARE(found(file, "Zbiory.kw", "stara mapa"), QStringList({"Mapa Europy (Zbiory): stara mapa"}));
    QCOMPARE(found(cutShort, "K.kw", "mapa"), QStringList({"Mapa (K)", "Krótka mapa (K)"}));
}

// Past the items wanted whole, the items are only counted, by the same rule: among the records the
// walk reads, the text in a name or a description.
void TestCollectionSearch::countsTheItemsPastThoseWantedWhole()
{
    // Three items match: "Mapa" by name, "Atlas" and "Globus" by a description. "Kompas" does not,
    // as its "ma" and "pa" are two descriptions, and "Mapa ukryta" lies beyond the empty name
    // line.
    const QByteArray file = kwBytes("Mapa|0\n | \n | \nAtlas|-1\nmapa nieba| \n | \nKompas|0\nma|pa\n | \n"
                                    "Globus|0\n | \nMAPA| \n\n | \n | \nMapa ukryta|0\n | \n | \n");
    // None whole, some whole, and exactly as many as match: the count must be 3 each time, while
    // the hits are the first 0, 1 or 3.
    for (const qsizetype whole : {0, 1, 3}) {
        const CategoryFinds finds = scanCategoryFile(file, "K.kw", lowered("mapa"), whole);
        QCOMPARE(finds.categoryFile, QByteArray("K.kw"));
        QCOMPARE(finds.items, 3);
        QCOMPARE(shown(finds.hits),
                 QStringList({"Mapa (K)", "Atlas (K): mapa nieba", "Globus (K): MAPA"}).first(whole));
    }
}

void TestCollectionSearch::showsTheMatchedDescriptionCut()
{
    // Three times the length shown, with the searched word only at its end, so the match lies far
    // beyond the cut and must still be found.
    const QByteArray longText(ShownText::MaxLength * 3, 'x');
    const QByteArray file = Cp1250::encode(u"Długi¶0\r\n ¶") + longText + Cp1250::encode(u"igła\r\n ¶ \r\n");
    const std::vector<CollectionHit> hits = scanCategoryFile(file, "Stóg.kw", lowered("IGŁA"), AllWhole).hits;
    QCOMPARE(hits.size(), size_t(1));
    QCOMPARE(hits[0].matchedText, 2);
    QCOMPARE(hits[0].itemName, QByteArray("D\xB3ugi"));
    // The ellipsis counts towards the limit: MaxLength - 1 letters and one "…" make MaxLength
    // characters.
    QCOMPARE(resultText(hits[0]), u"Długi (Stóg): "_qs + QString(ShownText::MaxLength - 1, u'x') + u'…');
}

void TestCollectionSearch::searchesEveryCategoryAndGoesOnPastAnUnreadableOne()
{
    TempStartDir dir;
    dir.writeCategory("Alfa", kwBytes("Mapa nieba|0\n | \n | \n"));
    // Writing a file below Beta.kw makes Beta.kw a directory, and reading that fails with EISDIR
    // even for root, whom missing permissions would not stop.
    dir.writeFile("Kat/Beta.kw/wewnątrz", "a directory where the file was");
    dir.writeCategory("Gamma", kwBytes("Kompas|-1\nmapa w etui| \n | \nMapa|0\n | \n | \n"));
    dir.writeCategory("Delta", QByteArray());
    CollectionSearch search;
    Reports reports(search);

    // Zeta was listed but is gone by now: passed over, as opening it would be.
    search.start(QFile::encodeName(dir.katPath()), filesOf({"Alfa", "Beta", "Delta", "Gamma", "Zeta"}),
                 "MAPA", AllWhole);

    QTRY_COMPARE(reports.finished, 1);
    QCOMPARE(reports.hits, QStringList({"Mapa nieba (Alfa)", "Kompas (Gamma): mapa w etui", "Mapa (Gamma)"}));
    // Delta is empty and is absent here: a category in which nothing matches sends no found
    // signal.
    QCOMPARE(reports.counts, QStringList({"Alfa.kw: 1", "Gamma.kw: 2"}));
    QCOMPARE(reports.unreadable, QStringList{"Beta.kw: " + systemErrorText(EISDIR)});
    // The first items found are reported at once, then the gauge moves on to its end.
    QCOMPARE(reports.progress.first(), 1);
    // All five listed files count as searched, the unreadable, the empty and the vanished one
    // included; otherwise the gauge would stop short of its end.
    QCOMPARE(reports.progress.last(), 5);
    QVERIFY(std::is_sorted(reports.progress.begin(), reports.progress.end()));
    QVERIFY(!search.isRunning());
}

void TestCollectionSearch::aNewTextStopsTheSearchUnderWay_data()
{
    QTest::addColumn<int>("pause");
    QTest::newRow("still reading") << 0;
    // Long enough for the first search to have read everything and sent it off, undelivered.
    QTest::newRow("all sent, nothing delivered") << 300;
}

// Nothing the first search found may show after the text changed, and it never finishes.
void TestCollectionSearch::aNewTextStopsTheSearchUnderWay()
{
    QFETCH(int, pause);
    TempStartDir dir;
    QStringList names;
    QByteArray records;
    // Each of the 20 categories holds 2000 items matching "mapa" and none matching "zegar", so the
    // first search has plenty to do and anything it still delivers stands out in the hits.
    for (int i = 0; i < 2000; ++i)
        records += kwBytes("Mapa|0\nstara|nowa\n | \n");
    for (int i = 0; i < 20; ++i) {
        names.append(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
        dir.writeCategory(names.last(), records);
    }
    dir.writeCategory("Zegary", kwBytes("Zegar|0\n | \n | \n"));
    names.append("Zegary");
    CollectionSearch search;
    Reports reports(search);

    search.start(QFile::encodeName(dir.katPath()), filesOf(names), "mapa", AllWhole);
    // msleep blocks this thread without running its event loop, so reports queued for it stay
    // undelivered; QTest::qWait would deliver them and defeat the second row.
    QThread::msleep(pause);
    search.start(QFile::encodeName(dir.katPath()), filesOf(names), "zegar", AllWhole);

    QTRY_COMPARE(reports.finished, 1);
    QCOMPARE(reports.hits, QStringList{"Zegar (Zegary)"});
    // 21 names: the 20 large categories and Zegary. The sorted check below would catch a late,
    // higher number from the first search mixed into the progress of the second.
    QCOMPARE(reports.progress.last(), names.size());
    QVERIFY(std::is_sorted(reports.progress.begin(), reports.progress.end()));
    // Gives a finished signal left over from the first search time to arrive before the count is
    // checked again.
    QTest::qWait(50);
    QCOMPARE(reports.finished, 1);
}

void TestCollectionSearch::cancelledSearchReportsNothing()
{
    TempStartDir dir;
    dir.writeCategory("Alfa", kwBytes("Mapa|0\n | \n | \n"));
    CollectionSearch search;
    Reports reports(search);
    search.start(QFile::encodeName(dir.katPath()), filesOf({"Alfa"}), "mapa", AllWhole);
    // No event loop runs between start and cancel, so whatever the search has already sent is
    // still waiting and has to be dropped as well.
    search.cancel();
    QVERIFY(!search.isRunning());
    // Lets the event loop run, since without it the lists below would be empty whether or not the
    // cancel worked.
    QTest::qWait(100);
    QCOMPARE(reports.hits, QStringList());
    QCOMPARE(reports.progress, QList<int>());
    QCOMPARE(reports.finished, 0);
}

void TestCollectionSearch::reportsTheFirstItemsWholeAndCountsTheRest()
{
    TempStartDir dir;
    dir.writeCategory("Alfa", kwBytes("Mapa|0\n | \n | \nAtlas|0\nmapa nieba| \n | \n"));
    dir.writeCategory("Beta", kwBytes("Kompas|0\n | \n | \n"));
    dir.writeCategory("Gamma", kwBytes("Mapa Europy|0\n | \n | \nMapa Azji|0\n | \n | \n"));
    CollectionSearch search;
    Reports reports(search);

    // The limit of 3 holds for the whole search, not for each category: Alfa uses up two, Beta has
    // no match, and Gamma gets one whole hit out of its two items. Its count is still 2.
    search.start(QFile::encodeName(dir.katPath()), filesOf({"Alfa", "Beta", "Gamma"}), "mapa", 3);

    QTRY_COMPARE(reports.finished, 1);
    QCOMPARE(reports.hits, QStringList({"Mapa (Alfa)", "Atlas (Alfa): mapa nieba", "Mapa Europy (Gamma)"}));
    QCOMPARE(reports.counts, QStringList({"Alfa.kw: 2", "Gamma.kw: 2"}));
}

// However many items come, the list holds the first ones only, announces just the rows it holds,
// and counts every item.
void TestCollectionSearch::resultsKeepTheFirstItemsAndCountTheRest()
{
    // Builds a category's finds with the count and the whole hits set apart, so that items may
    // exceed whole as it does when a search stops keeping hits.
    const auto finds = [](const QByteArray &file, int items, int whole) {
        CategoryFinds category{file, items, {}};
        for (int i = 0; i < whole; ++i)
            category.hits.push_back({file, "Mapa " + QByteArray::number(i), 0, {}});
        return category;
    };
    CollectionResults results;
    // Checks the model's own consistency at every change, for instance that the announced rows
    // agree with rowCount, and fails the test if they do not.
    QAbstractItemModelTester tester(&results, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&results, &QAbstractItemModel::rowsInserted);

    results.append(finds("Alfa.kw", 6000, 6000));
    results.append(finds("Beta.kw", 7000, 5000));
    results.append(finds("Gamma.kw", 3, 3));

    QCOMPARE(results.rowCount(), CollectionResults::Capacity);
    // 6000 + 7000 + 3: items beyond the capacity, and those that came without a whole hit, are
    // counted too.
    QCOMPARE(results.count(), 13003);
    QCOMPARE(results.categories(), 3);
    // Alfa and Beta add rows; Gamma finds the list full, so it must not announce an insertion,
    // though it still counts as a category.
    QCOMPARE(inserted.count(), 2);
    // Arguments 1 and 2 of rowsInserted are the first and last new row. Of Beta's 5000 hits only
    // 4000 fit, giving rows 6000 to 9999, the last of them "Mapa 3999".
    QCOMPARE(inserted.at(1).at(1).toInt(), 6000);
    QCOMPARE(inserted.at(1).at(2).toInt(), 9999);
    QCOMPARE(results.index(5999).data().toString(), QStringLiteral("Mapa 5999 (Alfa)"));
    QCOMPARE(results.index(9999).data().toString(), QStringLiteral("Mapa 3999 (Beta)"));

    results.clear();
    QCOMPARE(results.rowCount(), 0);
    QCOMPARE(results.count(), 0);
    QCOMPARE(results.categories(), 0);
}

void TestCollectionSearch::summaryInPolishNumberForms_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("categories");
    QTest::addColumn<QString>("summary");
    // The noun follows the number: "pozycję" for 1, "pozycje" when the last digit is 2 to 4 but
    // the last two are not 12 to 14, else "pozycji". So 22 and 104 take "pozycje", 12 and 114
    // "pozycji". For categories only 1 differs, and 21 takes "kategoriach" like the rest.
    QTest::newRow("none") << 0 << 0 << "Nie znaleziono żadnej pozycji";
    QTest::newRow("one in one") << 1 << 1 << "Znaleziono 1 pozycję w 1 kategorii";
    QTest::newRow("few in few") << 3 << 2 << "Znaleziono 3 pozycje w 2 kategoriach";
    QTest::newRow("many in one") << 5 << 1 << "Znaleziono 5 pozycji w 1 kategorii";
    QTest::newRow("teens") << 12 << 12 << "Znaleziono 12 pozycji w 12 kategoriach";
    QTest::newRow("twenty-two") << 22 << 21 << "Znaleziono 22 pozycje w 21 kategoriach";
    QTest::newRow("hundred and fourteen") << 114 << 3 << "Znaleziono 114 pozycji w 3 kategoriach";
    QTest::newRow("hundred and four") << 104 << 5 << "Znaleziono 104 pozycje w 5 kategoriach";
    // 10000 is the list's capacity, so nothing is left out yet; the note on the first 10 000
    // begins with 10001.
    QTest::newRow("every one shown") << 10000 << 4 << "Znaleziono 10000 pozycji w 4 kategoriach";
    QTest::newRow("one more than shown")
        << 10001 << 3 << "Znaleziono 10001 pozycji w 3 kategoriach; pokazano pierwsze 10 000";
    QTest::newRow("few past ten thousand in one")
        << 10002 << 1 << "Znaleziono 10002 pozycje w 1 kategorii; pokazano pierwsze 10 000";
    QTest::newRow("teens past ten thousand")
        << 10013 << 2 << "Znaleziono 10013 pozycji w 2 kategoriach; pokazano pierwsze 10 000";
    QTest::newRow("millions") << 12500000 << 100
                              << "Znaleziono 12500000 pozycji w 100 kategoriach; pokazano pierwsze 10 000";
}

void TestCollectionSearch::summaryInPolishNumberForms()
{
    QFETCH(int, items);
    QFETCH(int, categories);
    QFETCH(QString, summary);
    QCOMPARE(CollectionTexts::found(items, categories), summary);
}

void TestCollectionSearch::unreadableCategoriesInOneReport()
{
    // One line per category with no line end after the last, the name decoded from Windows-1250
    // and without its extension. The second name is split before "d" because that letter is a hex
    // digit and would be drawn into the escape.
    QCOMPARE(CollectionTexts::unreadable({{"Beta.kw", "Is a directory"},
                                          {"\xA3\xF3"
                                           "d\x9F.kw",
                                           "Permission denied"}}),
             u"Nie można przeszukać kategorii \"Beta\": Is a directory.\n"
             u"Nie można przeszukać kategorii \"Łódź\": Permission denied."_qs);
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
KWIB_TEST_GUILESS_MAIN(TestCollectionSearch)
#include "test_collection_search.moc"
