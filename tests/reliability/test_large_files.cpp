#include "CategoryWindow.h"
#include "ChildProcess.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include "export/ExportNames.h"
#include "export/FormattedExport.h"
#include "format/Cp1250.h"
#include "search/CollectionResults.h"
#include "search/CollectionSearch.h"
#include "search/Search.h"

#include <QFile>
#include <QTest>
#include <sys/resource.h>

namespace
{

constexpr qint64 MB = 1024 * 1024;
const char Marker = '\xB6';
// The word both searches look for, in Windows-1250.
const QByteArray Word = Cp1250::encode(u"Igła");

// A category file made at run time and what every command should make of it.
struct LargeCategory {
    qint64 size = 0;
    qsizetype records = 0;
    QByteArray clicked;
    QStringList labels;
    QStringList found;
    QByteArray nameExport;
    QByteArray formattedExport;
};

// Long names stand for themselves by their length and ends, so a report stays readable.
QString brief(const QByteArray &text)
{
    if (text.size() <= 64)
        return QString::fromLatin1(text);
    return QStringLiteral("%1...%2 (%3 bytes)")
        .arg(QString::fromLatin1(text.left(16)), QString::fromLatin1(text.right(16)))
        .arg(text.size());
}

void appendExported(QByteArray &file, const QByteArray &line)
{
    file += Cp1250::decode(line).toUtf8() + "\r\n";
}

class FileWriter
{
public:
    explicit FileWriter(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
    }
    void write(const QByteArray &bytes)
    {
        if (m_file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(m_file.fileName()));
    }
    qint64 size() const { return m_file.size(); }

private:
    QFile m_file;
};

// 50 MB of ordinary records; the last one alone holds the searched word in its last description.
LargeCategory writeManyRecords(const QString &path)
{
    LargeCategory c;
    FileWriter out(path);
    const QByteArray filler(480, 'o');
    for (int i = 0;; ++i) {
        const QByteArray name = "Pozycja " + QByteArray::number(i).rightJustified(6, '0');
        const QByteArray first = "rok " + QByteArray::number(1900 + i % 100) + ' ' + filler;
        const QByteArray number = "nr " + QByteArray::number(i);
        const QByteArray record =
            name + Marker + "-1\r\n" + first + Marker + number + "\r\n" + filler + Marker;
        const bool last = out.size() + record.size() + filler.size() + 2 >= 50 * MB;
        const QByteArray lastDescription = last ? filler + ' ' + Word : filler;
        out.write(record + lastDescription + "\r\n");
        appendExported(c.nameExport, name);
        appendExported(c.formattedExport, QByteArray::number(i + 1) + ") " + name + " - " + first);
        ++c.records;
        if (last) {
            c.clicked = name;
            c.labels = {QString::fromLatin1(first), QString::fromLatin1(number), QString::fromLatin1(filler),
                        QString::fromLatin1(lastDescription)};
            c.found = {brief(name) + u'+'};
            break;
        }
    }
    c.size = out.size();
    return c;
}

// One record whose name line alone is 10 MB, without a line end.
LargeCategory writeOneLongLine(const QString &path)
{
    LargeCategory c;
    FileWriter out(path);
    const QByteArray name = "Dluga " + QByteArray(10 * MB, 'x') + ' ' + Word;
    out.write(name + Marker + "-1");
    c.size = out.size();
    c.records = 1;
    c.clicked = name;
    c.labels = {"", "", "", ""};
    c.found = {brief(name) + u'+'};
    appendExported(c.nameExport, name);
    appendExported(c.formattedExport, "1) " + name + " - ");
    return c;
}

qint64 peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QStringList listed(const ItemListPresenter &presenter)
{
    QStringList result;
    for (qsizetype row = 0; row < presenter.itemList().count(); ++row)
        result.append(brief(presenter.itemList().text(row)) +
                      (presenter.itemList().isChecked(row) ? QStringLiteral("+") : QString()));
    return result;
}

// Runs in a child of its own: a forked child's peak starts at its size when forked, so the growth
// measured is this run's alone.
QVariantMap openSearchAndExport(const QString &startDir, const QByteArray &clicked)
{
    const qint64 before = peakRssKb();
    CategoryWindow window(QFile::encodeName(startDir));
    QVariantMap report;
    window.open(QStringLiteral("Duza"));
    report["count"] = window.presenter.itemList().count();
    report["first"] = brief(window.presenter.itemList().text(0));
    window.click(clicked);
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels.append(QString::fromLatin1(window.presenter.label(i)));
    report["labels"] = labels;

    window.ports.files = {startDir + QStringLiteral("/nazwy.txt"), startDir + QStringLiteral("/lista.txt")};
    exportItemNames(window.session, window.presenter, window.ports);
    report["formatted outcome"] = int(formattedExport(window.session, window.ports, ExportOptions()));

    QString text = QStringLiteral("IGŁA");
    searchIgnoringCase(window.session, window.presenter, window.ports, text);
    report["found ignoring case"] = listed(window.presenter);
    searchMatchingCase(window.session, window.presenter, window.ports, QStringLiteral("Igła"));
    report["found matching case"] = listed(window.presenter);
    report["shown"] = window.shown();
    report["growth kB"] = peakRssKb() - before;
    return report;
}

// The commands may hold at once the file's bytes, their UTF-16 decoding, the exported text and
// the list entries: a few times the file. Ten times leaves room for the allocator while still
// catching a walk that copies the file per record or keeps every line twice over.
qint64 memoryBoundKb(qint64 fileSize)
{
    qint64 bound = 10 * fileSize / 1024;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps up to 256 MB of freed memory resident so it can catch late uses.
    bound += 256 * 1024;
#endif
    return bound;
}

} // namespace

class TestLargeFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openSearchAndExportFinish_data();
    void openSearchAndExportFinish();
    void theCollectionSearchGoesOnPastACategoryLargerThanTheMemoryLeft();
};

void TestLargeFiles::openSearchAndExportFinish_data()
{
    QTest::addColumn<bool>("oneLongLine");
    QTest::newRow("50 MB of records") << false;
    QTest::newRow("one line of 10 MB") << true;
}

void TestLargeFiles::openSearchAndExportFinish()
{
    QFETCH(bool, oneLongLine);
    TempStartDir dir;
    const QString path = dir.categoryFile(QStringLiteral("Duza"));
    const LargeCategory c = oneLongLine ? writeOneLongLine(path) : writeManyRecords(path);

    const ChildReport report =
        runInChild(ChildUser::Same, [&] { return openSearchAndExport(dir.path(), c.clicked); });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    const QVariantMap &r = report.values;
    QCOMPARE(r["shown"].toStringList(),
             QStringList({"SaveFile: plik tekstowy (*.txt)", "SaveFile: Plik tekstowy (*.txt)"}));
    QCOMPARE(r["count"].toLongLong(), qlonglong(c.records));
    QCOMPARE(r["first"].toString(), oneLongLine ? brief(c.clicked) : QStringLiteral("Pozycja 000000"));
    QCOMPARE(r["labels"].toStringList(), c.labels);
    QCOMPARE(r["formatted outcome"].toInt(), int(DialogOutcome::Close));
    QCOMPARE(r["found ignoring case"].toStringList(), c.found);
    QCOMPARE(r["found matching case"].toStringList(), c.found);
    QVERIFY(dir.readFile(QStringLiteral("nazwy.txt")) == c.nameExport);
    QVERIFY(dir.readFile(QStringLiteral("lista.txt")) == c.formattedExport);
    QCOMPARE(dir.readCategory(QStringLiteral("Duza")).size(), c.size);
    const qint64 growth = r["growth kB"].toLongLong();
    QVERIFY2(
        growth < memoryBoundKb(c.size),
        qPrintable(
            QStringLiteral("peak memory grew by %1 kB for a file of %2 kB").arg(growth).arg(c.size / 1024)));
}

// Reported like a category that cannot be read, with the system's text; the search does not end there.
void TestLargeFiles::theCollectionSearchGoesOnPastACategoryLargerThanTheMemoryLeft()
{
    if (!AddressSpaceCanBeLimited)
        QSKIP("the address sanitizer reserves more address space than any limit leaves");
    constexpr qint64 Headroom = 256 * MB;
    TempStartDir dir;
    dir.writeCategory(QStringLiteral("Alfa"), Word + kwBytes("|0\n | \n | \n"));
    // One line of zeros, four times the memory left, taking no room on the disk.
    QFile huge(dir.categoryFile(QStringLiteral("Duza")));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(4 * Headroom));
    huge.close();
    dir.writeCategory(QStringLiteral("Gamma"), "Stara " + Word.toLower() + kwBytes("|-1\n"));

    const ChildReport report = runInChild(ChildUser::Same, [&] {
        limitAddressSpace(Headroom);
        CollectionSearch search;
        QStringList found;
        QStringList unreadable;
        bool finished = false;
        QObject::connect(&search, &CollectionSearch::found, [&](const CategoryFinds &finds) {
            for (const CollectionHit &hit : finds.hits)
                found.append(resultText(hit));
        });
        QObject::connect(&search, &CollectionSearch::unreadable,
                         [&](const QByteArray &file, const QString &error) {
                             unreadable.append(QString::fromLatin1(file) + ": " + error);
                         });
        QObject::connect(&search, &CollectionSearch::finished, [&] { finished = true; });
        search.start(QFile::encodeName(dir.katPath()), {"Alfa.kw", "Duza.kw", "Gamma.kw"},
                     QStringLiteral("IGŁA"), CollectionResults::Capacity);
        const bool ended = QTest::qWaitFor([&] { return finished; }, 60'000);
        return QVariantMap{{"found", found}, {"unreadable", unreadable}, {"finished", ended}};
    });

    QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    QVERIFY(report.values["finished"].toBool());
    QCOMPARE(report.values["found"].toStringList(), QStringList({"Igła (Alfa)", "Stara igła (Gamma)"}));
    QCOMPARE(report.values["unreadable"].toStringList(), QStringList{"Duza.kw: Cannot allocate memory"});
}

KWIB_TEST_MAIN(TestLargeFiles)
#include "test_large_files.moc"
