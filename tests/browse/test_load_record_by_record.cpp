#include "browse/LoadCategory.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "format/Cp1250.h"
#include "search/Search.h"
#include "TestMain.h"

#include "BrowseFixtures.h"
#include "FakePorts.h"
#include "TempStartDir.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QTest>

namespace
{

// A category file of random records: names of letters equal but for case or accents, blanks and
// dashes, empty names, stray CRs, CR LF and lone LF line ends, now and then a flag that cannot be
// read or an empty line where a name is due.
QByteArray randomFile(QRandomGenerator &random)
{
    const QList<QByteArray> pieces{"a", "A", "\xB9", "\xA5", "b", "B", " ", "-", "\r"};
    const QList<QByteArray> flags{"0", "-1", "1", "0", "-1"};
    QByteArray file;
    const int records = random.bounded(60);
    for (int r = 0; r < records; ++r) {
        const QByteArray end = random.bounded(4) == 0 ? "\n" : "\r\n";
        if (random.bounded(80) == 0) {
            file += end;
            continue;
        }
        QByteArray name;
        for (int i = random.bounded(4); i > 0; --i)
            name += pieces[random.bounded(pieces.size())];
        const QByteArray flag = random.bounded(100) == 0 ? "x" : flags[random.bounded(flags.size())];
        file += name + '\xB6' + flag + end + "d\xB6" + QByteArray::number(r) + end + " \xB6 " + end;
    }
    return file;
}

// The list the slow way, as the walk reads the file: each record's name goes after every entry that
// sorts before or equal to it, then every entry of that name takes the record's flag; an unreadable
// flag leaves its entry unticked and ends the walk.
QList<QByteArray> recordByRecord(const QByteArray &file, bool &stoppedByFlag)
{
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray &line : lines)
        line.replace('\r', "");
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<QByteArray> names;
    QList<bool> checks;
    stoppedByFlag = false;
    for (qsizetype at = 0; at < lines.size() && !lines[at].isEmpty(); at += 3) {
        const QByteArray &line = lines[at];
        const qsizetype marker = line.lastIndexOf('\xB6');
        const QByteArray name = line.left(marker);
        const QByteArray flag = line.mid(marker + 1);
        qsizetype row = 0;
        while (row < names.size() && collator.compare(Cp1250::decode(names[row]), Cp1250::decode(name)) <= 0)
            ++row;
        names.insert(row, name);
        checks.insert(row, false);
        if (flag == "x") {
            stoppedByFlag = true;
            break;
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i] == name)
                checks[i] = flag != "0";
        }
    }
    QList<QByteArray> listed;
    for (qsizetype i = 0; i < names.size(); ++i)
        listed.append((checks[i] ? "+" : "-") + names[i]);
    return listed;
}

} // namespace

class TestLoadRecordByRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadAndSearchListAsRecordByRecord();
};

// The search for the marker, which every name line holds, refills the list with every record too.
void TestLoadRecordByRecord::loadAndSearchListAsRecordByRecord()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        const QByteArray file = randomFile(random);
        bool stoppedByFlag = false;
        const QList<QByteArray> expected = recordByRecord(file, stoppedByFlag);

        TempStartDir dir;
        dir.writeCategory(QStringLiteral("K"), file);
        Session session(dir.nativePath());
        ItemListPresenter presenter;
        FakePorts ports;
        loadCategory(session, presenter, ports, "K.kw");
        const QString context = QStringLiteral("seed %1").arg(seed);
        QVERIFY2(listed(presenter) == expected, qPrintable(context));
        QVERIFY2(ports.texts(FakePorts::Kind::Error).size() == (stoppedByFlag ? 1 : 0), qPrintable(context));

        FakePorts searchPorts;
        searchMatchingCase(session, presenter, searchPorts, QStringLiteral("¶"));
        QVERIFY2(listed(presenter) == expected, qPrintable(context));
    }
}

KWIB_TEST_GUILESS_MAIN(TestLoadRecordByRecord)
#include "test_load_record_by_record.moc"
