/*
 * Loads category files from a temporary start directory and compares what loadCategory() leaves in
 * the session, the presenter and the ports with expected values. The table test first fills the
 * window with stale content, so that whatever a load fails to replace shows up. The other two
 * tests load twice, with the second file missing or with ticks changed in between. In the expected
 * entries '+' marks a ticked entry and '-' an unticked one.
 */
#include "browse/LoadCategory.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/CategoryPaths.h"
#include "format/Cp1250.h"
#include "TestMain.h"

#include "BrowseFixtures.h"
#include "FakePorts.h"
#include "ShownItems.h"
#include "TempStartDir.h"

#include <QFile>
#include <QTest>

namespace
{

// Notes what the item list shows at the moment an error is reported.
class WatchingPorts : public FakePorts
{
public:
    explicit WatchingPorts(const ItemListPresenter &presenter) : m_presenter(presenter) {}
    void showError(const QString &text) override
    {
        // The list is copied before the base class records the message, so the test can tell a
        // list filled before the error from one filled after it. A second error would overwrite
        // the copy.
        listedAtError = listed(m_presenter);
        FakePorts::showError(text);
    }
    QList<QByteArray> listedAtError;

private:
    const ItemListPresenter &m_presenter;
};

} // namespace

class TestLoadCategory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheCategory_data();
    void loadsTheCategory();
    void missingFileChangesOnlyTheCurrentCategory_data();
    void missingFileChangesOnlyTheCurrentCategory();
    void reloadingRestoresTheStoredMarks();
};

void TestLoadCategory::loadsTheCategory_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<int>("gaugeMaximum");
    QTest::addColumn<int>("gaugeProgress");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("errors");

    const auto count = [](int n) { return QStringLiteral("Liczba pozycji na liście: %1").arg(n); };

    QTest::newRow("two records") << exampleCategory()
                                 << QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"} << 2 << 2
                                 << count(2) << QStringList();
    QTest::newRow("zero bytes") << QByteArray() << QList<QByteArray>{} << 1 << 1 << count(0) << QStringList();
    QTest::newRow("first line empty")
        << kwBytes("\nA|-1\n | \n | \n") << QList<QByteArray>{} << 1 << 0 << count(0) << QStringList();
    QTest::newRow("empty line where a name is due")
        << kwBytes("B|-1\n | \n | \n\nA|0\n | \n | \n") << QList<QByteArray>{"+B"} << 2 << 2 << count(1)
        << QStringList();
    // A record may lack its two text lines and the last line end; the name is still listed. One or
    // two lines make no whole group of three, so the gauge maximum is 0.
    QTest::newRow("one line") << QByteArray("A\xB6-1") << QList<QByteArray>{"+A"} << 0 << 0 << count(1)
                              << QStringList();
    QTest::newRow("two lines") << kwBytes("A|-1\nx|y") << QList<QByteArray>{"+A"} << 0 << 0 << count(1)
                               << QStringList();
    // A flag applies to all entries of the same name, so the last one read wins: -1 then 0 leaves
    // both unticked, and the next row's 0 then -1 leaves both ticked.
    QTest::newRow("equal names, checked first")
        << kwBytes("A|-1\n | \n | \nA|0\n | \n | \n") << QList<QByteArray>{"-A", "-A"} << 2 << 2 << count(2)
        << QStringList();
    QTest::newRow("equal names, checked last")
        << kwBytes("A|0\n | \n | \nA|-1\n | \n | \n") << QList<QByteArray>{"+A", "+A"} << 2 << 2 << count(2)
        << QStringList();
    // Sorting ignores case and keeps file order among equals, so abc stays before Abc. Flags go by
    // exact spelling: the 0 of Abc does not untick abc.
    QTest::newRow("names differing in case")
        << kwBytes("abc|-1\n | \n | \nB|0\n | \n | \nAbc|0\n | \n | \n")
        << QList<QByteArray>{"+abc", "-Abc", "-B"} << 3 << 3 << count(3) << QStringList();
    const auto cp = [](const char16_t *text) { return Cp1250::encode(QStringView(text)); };
    const QByteArray noTexts = kwBytes("\n | \n | \n");
    // Polish order puts ł after l and ś before z. Plain byte order would put zebra (z is 0x7A)
    // before ścieżka (ś is 0x9C in cp1250).
    QTest::newRow("sorted with Polish letters")
        << cp(u"Łódź¶0") + noTexts + cp(u"lis¶-1") + noTexts + cp(u"zebra¶0") + noTexts + cp(u"ścieżka¶-1") +
               noTexts
        << QList<QByteArray>{"+" + cp(u"lis"), "-" + cp(u"Łódź"), "+" + cp(u"ścieżka"), "-" + cp(u"zebra")}
        << 4 << 4 << count(4) << QStringList();
    // Five line feeds and one CR count as six lines, hence a maximum of 2; the five alone make one
    // whole group of three. The CR does not split the record and is dropped from the name.
    QTest::newRow("lone CR counts as a line for the gauge only")
        << kwBytes("A\r|-1\n | \n | \nB|0\n | \n") << QList<QByteArray>{"+A", "-B"} << 2 << 2 << count(2)
        << QStringList();
    // The name goes into the list before its flag is read, so the third record leaves an unticked
    // A and C is not reached. The count stays at the 2 records read whole, though three entries
    // are listed.
    QTest::newRow("unreadable flag mid-file")
        << kwBytes("A|-1\n | \n | \nB|0\n | \n | \nA|x\n | \n | \nC|0\n | \n | \n")
        << QList<QByteArray>{"+A", "-A", "-B"} << 4 << 3 << count(2)
        << QStringList{"'x' is not a valid boolean value."};
    // No record read whole: the count keeps the one entry shown before.
    QTest::newRow("empty flag in the first record")
        << kwBytes("A|\n | \n | \nB|0\n | \n | \n") << QList<QByteArray>{"-A"} << 2 << 0 << count(1)
        << QStringList{"'' is not a valid boolean value."};
}

void TestLoadCategory::loadsTheCategory()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, entries);
    QFETCH(int, gaugeMaximum);
    QFETCH(int, gaugeProgress);
    QFETCH(QString, count);
    QFETCH(QStringList, errors);

    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), bytes);
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    // Left from a one-line file, so the gauge shows nothing of it.
    showLoaded(presenter, {"+stale"}, 1);
    // A chosen item and a description are set beforehand; otherwise the two emptiness checks at
    // the end would pass without the load clearing anything.
    session.setCurrentItem("stale");
    presenter.showDescriptions({"stale"});
    WatchingPorts ports(presenter);

    loadCategory(session, presenter, ports, "Zbiory.kw");

    QCOMPARE(listed(presenter), entries);
    if (!errors.isEmpty())
        QCOMPARE(ports.listedAtError, entries);
    QCOMPARE(presenter.loadGauge().maximum(), gaugeMaximum);
    QCOMPARE(presenter.loadGauge().progress(), gaugeProgress);
    QCOMPARE(presenter.countText(), count);
    QCOMPARE(ports.texts(FakePorts::Kind::Error), errors);
    QCOMPARE(ports.shown.size(), errors.size());
    QVERIFY(session.currentItem().isEmpty());
    QVERIFY(presenter.label(0).isEmpty());
}

void TestLoadCategory::missingFileChangesOnlyTheCurrentCategory_data()
{
    QTest::addColumn<bool>("removeOpenCategory");
    QTest::newRow("never existed") << false;
    QTest::newRow("removed by another program") << true;
}

void TestLoadCategory::missingFileChangesOnlyTheCurrentCategory()
{
    QFETCH(bool, removeOpenCategory);
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), exampleCategory());
    dir.writeCategory(QStringLiteral("Inne"), kwBytes("X|0\n | \n | \n"));
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    FakePorts ports;
    loadCategory(session, presenter, ports, "Zbiory.kw");
    session.setCurrentItem("Mapa Europy");
    // A blank in the third label differs from an empty one, so label(2) tells kept labels from
    // cleared ones.
    presenter.showDescriptions({"", "", " ", ""});
    const QString target = removeOpenCategory ? QStringLiteral("Inne") : QStringLiteral("Brak");
    if (removeOpenCategory)
        QVERIFY(QFile::remove(dir.categoryFile(target)));

    loadCategory(session, presenter, ports, CategoryPaths::fileNameOf(target));

    // The session moves to the new category although its file cannot be loaded; list, count,
    // gauge, chosen item and label stay those of Zbiory.
    QCOMPARE(session.currentCategory(), target);
    QCOMPARE(listed(presenter), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QCOMPARE(presenter.countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    QCOMPARE(presenter.loadGauge().maximum(), 2);
    QCOMPARE(presenter.loadGauge().progress(), 2);
    QCOMPARE(session.currentItem(), QByteArray("Mapa Europy"));
    QCOMPARE(presenter.label(2), QByteArray(" "));
    QVERIFY(ports.shown.isEmpty());
}

void TestLoadCategory::reloadingRestoresTheStoredMarks()
{
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), exampleCategory());
    Session session(dir.nativePath());
    ItemListPresenter presenter;
    FakePorts ports;
    loadCategory(session, presenter, ports, "Zbiory.kw");
    // As the person ticks them in the list.
    presenter.viewedItemList().setChecked(0, false);
    // Both ticks are now the opposite of the stored ones, so a reload that kept them would fail
    // below.
    presenter.viewedItemList().setChecked(1, true);

    loadCategory(session, presenter, ports, "Zbiory.kw");

    QCOMPARE(listed(presenter), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QVERIFY(ports.shown.isEmpty());
}

KWIB_TEST_GUILESS_MAIN(TestLoadCategory)
#include "test_load_category.moc"
