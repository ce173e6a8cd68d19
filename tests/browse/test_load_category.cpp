#include "browse/LoadCategory.h"
#include "core/MainState.h"
#include "disk/CategoryPaths.h"
#include "format/Cp1250.h"
#include "TestMain.h"

#include "BrowseFixtures.h"
#include "FakePorts.h"
#include "TempStartDir.h"

#include <QFile>
#include <QTest>

namespace
{

// Notes what the item list shows at the moment an error is reported.
class WatchingPorts : public FakePorts
{
public:
    explicit WatchingPorts(const MainState &state) : m_state(state) {}
    void showError(const QString &text) override
    {
        listedAtError = listed(m_state);
        FakePorts::showError(text);
    }
    QList<QByteArray> listedAtError;

private:
    const MainState &m_state;
};

} // namespace

class TestLoadCategory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheCategory_data();
    void loadsTheCategory();
    void leavesTheSplitFields_data();
    void leavesTheSplitFields();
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
    QTest::newRow("one line") << QByteArray("A\xB6-1") << QList<QByteArray>{"+A"} << 0 << 0 << count(1)
                              << QStringList();
    QTest::newRow("two lines") << kwBytes("A|-1\nx|y") << QList<QByteArray>{"+A"} << 0 << 0 << count(1)
                               << QStringList();
    QTest::newRow("equal names, checked first")
        << kwBytes("A|-1\n | \n | \nA|0\n | \n | \n") << QList<QByteArray>{"-A", "-A"} << 2 << 2 << count(2)
        << QStringList();
    QTest::newRow("equal names, checked last")
        << kwBytes("A|0\n | \n | \nA|-1\n | \n | \n") << QList<QByteArray>{"+A", "+A"} << 2 << 2 << count(2)
        << QStringList();
    QTest::newRow("names differing in case")
        << kwBytes("abc|-1\n | \n | \nB|0\n | \n | \nAbc|0\n | \n | \n")
        << QList<QByteArray>{"+abc", "-Abc", "-B"} << 3 << 3 << count(3) << QStringList();
    const auto cp = [](const char16_t *text) { return Cp1250::encode(QStringView(text)); };
    const QByteArray noTexts = kwBytes("\n | \n | \n");
    QTest::newRow("sorted with Polish letters")
        << cp(u"Łódź¶0") + noTexts + cp(u"lis¶-1") + noTexts + cp(u"zebra¶0") + noTexts + cp(u"ścieżka¶-1") +
               noTexts
        << QList<QByteArray>{"+" + cp(u"lis"), "-" + cp(u"Łódź"), "+" + cp(u"ścieżka"), "-" + cp(u"zebra")}
        << 4 << 4 << count(4) << QStringList();
    QTest::newRow("lone CR counts as a line for the gauge only")
        << kwBytes("A\r|-1\n | \n | \nB|0\n | \n") << QList<QByteArray>{"+A", "-B"} << 2 << 2 << count(2)
        << QStringList();
    QTest::newRow("unreadable flag mid-file")
        << kwBytes("A|-1\n | \n | \nB|0\n | \n | \nA|x\n | \n | \nC|0\n | \n | \n")
        << QList<QByteArray>{"+A", "-A", "-B"} << 4 << 3 << count(2)
        << QStringList{"'x' is not a valid boolean value."};
    QTest::newRow("empty flag in the first record")
        << kwBytes("A|\n | \n | \nB|0\n | \n | \n") << QList<QByteArray>{"-A"} << 2 << 0 << count(0)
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
    MainState state(dir.nativePath());
    state.itemList.insertSorted("stale", true);
    state.currentItem = "stale";
    state.setLabel(0, "stale");
    state.categoryFile = "Zbiory.kw";
    WatchingPorts ports(state);

    loadCategory(state, ports);

    QCOMPARE(listed(state), entries);
    if (!errors.isEmpty())
        QCOMPARE(ports.listedAtError, entries);
    QCOMPARE(state.loadGauge.maximum(), gaugeMaximum);
    QCOMPARE(state.loadGauge.progress(), gaugeProgress);
    QCOMPARE(state.countText(), count);
    QCOMPARE(ports.texts(FakePorts::Kind::Error), errors);
    QCOMPARE(ports.shown.size(), errors.size());
    QVERIFY(state.currentItem.isEmpty());
    QVERIFY(state.label(0).isEmpty());
}

void TestLoadCategory::leavesTheSplitFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("lineText");
    QTest::addColumn<QByteArray>("beforeMarker");
    QTest::addColumn<QByteArray>("afterMarker");
    QTest::newRow("after the last record")
        << exampleCategory() << QByteArray() << QByteArray("Mapa Europy") << QByteArray("0");
    QTest::newRow("at an unreadable flag") << kwBytes("A|-1\n | \n | \nB\xB6"
                                                      "C|yes\n | \n | \n")
                                           << QByteArray("B\xB6"
                                                         "C\xB6yes")
                                           << QByteArray("B\xB6"
                                                         "C")
                                           << QByteArray("yes");
    QTest::newRow("first line empty")
        << kwBytes("\n") << QByteArray() << QByteArray("before") << QByteArray("before");
    QTest::newRow("zero bytes") << QByteArray() << QByteArray("before") << QByteArray("before")
                                << QByteArray("before");
}

void TestLoadCategory::leavesTheSplitFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, lineText);
    QFETCH(QByteArray, beforeMarker);
    QFETCH(QByteArray, afterMarker);
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("K"), bytes);
    MainState state(dir.nativePath());
    state.categoryFile = "K.kw";
    state.lineText = state.lineBeforeMarker = state.lineAfterMarker = "before";
    FakePorts ports;

    loadCategory(state, ports);

    QCOMPARE(state.lineText, lineText);
    QCOMPARE(state.lineBeforeMarker, beforeMarker);
    QCOMPARE(state.lineAfterMarker, afterMarker);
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
    MainState state(dir.nativePath());
    FakePorts ports;
    state.categoryFile = "Zbiory.kw";
    loadCategory(state, ports);
    state.currentItem = "Mapa Europy";
    state.setLabel(2, " ");
    state.loadGauge.setProgress(1);
    const QString target = removeOpenCategory ? QStringLiteral("Inne") : QStringLiteral("Brak");
    if (removeOpenCategory)
        QVERIFY(QFile::remove(dir.categoryFile(target)));

    state.categoryFile = CategoryPaths::fileNameOf(target);
    loadCategory(state, ports);

    QCOMPARE(state.currentCategory(), target);
    QCOMPARE(listed(state), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QCOMPARE(state.countText(), QStringLiteral("Liczba pozycji na liście: 2"));
    QCOMPARE(state.loadGauge.maximum(), 2);
    QCOMPARE(state.loadGauge.progress(), 1);
    QCOMPARE(state.currentItem, QByteArray("Mapa Europy"));
    QCOMPARE(state.label(2), QByteArray(" "));
    QVERIFY(ports.shown.isEmpty());
}

void TestLoadCategory::reloadingRestoresTheStoredMarks()
{
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Zbiory"), exampleCategory());
    MainState state(dir.nativePath());
    FakePorts ports;
    state.categoryFile = "Zbiory.kw";
    loadCategory(state, ports);
    state.itemList.setChecked(0, false);
    state.itemList.setChecked(1, true);

    loadCategory(state, ports);

    QCOMPARE(listed(state), (QList<QByteArray>{"+Kolekcja znaczk\xF3w", "-Mapa Europy"}));
    QVERIFY(ports.shown.isEmpty());
}

KWIB_TEST_GUILESS_MAIN(TestLoadCategory)
#include "test_load_category.moc"
