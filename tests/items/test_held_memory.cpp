#include "items/AddItem.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <malloc.h>
#include <optional>
#include <QTest>

namespace
{
enum Command { Add, Change, Delete };
enum Outcome { Written, NoRecord, WriteFails };

// The bytes the heap has handed out and not yet been given back.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// A record of about a kilobyte, so that the file is large beside everything else the test holds.
QByteArray fillerRecords(int count)
{
    QByteArray records;
    const QByteArray text(500, 'x');
    for (int i = 0; i < count; ++i)
        records += "F" + QByteArray::number(i) + "|0\n" + text + "|" + text + "\n | \n";
    return records;
}

} // namespace

// Nothing the size of a category file stays held between item commands, however they end.
class TestHeldMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holdsNothingFileSizedAfterAnItemCommand_data();
    void holdsNothingFileSizedAfterAnItemCommand();
};

void TestHeldMemory::holdsNothingFileSizedAfterAnItemCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("outcome");
    QTest::newRow("add") << int(Add) << int(Written);
    QTest::newRow("add, the save fails") << int(Add) << int(WriteFails);
    QTest::newRow("change") << int(Change) << int(Written);
    QTest::newRow("change, no record") << int(Change) << int(NoRecord);
    QTest::newRow("change, the save fails") << int(Change) << int(WriteFails);
    QTest::newRow("delete") << int(Delete) << int(Written);
    QTest::newRow("delete, no record") << int(Delete) << int(NoRecord);
    QTest::newRow("delete, the save fails") << int(Delete) << int(WriteFails);
}

void TestHeldMemory::holdsNothingFileSizedAfterAnItemCommand()
{
    QFETCH(int, command);
    QFETCH(int, outcome);
    ItemsFixture f;
    // A's flag reads as checked, but only "0" and "-1" name the record of a current item.
    const int fillers = 4000;
    f.open((outcome == NoRecord ? "A|1\n1|2\n3|4\nB|-1\n | \n | \n" : "A|0\n1|2\n3|4\nB|-1\n | \n | \n") +
               fillerRecords(fillers),
           {"A-", "B+"}, "A");
    const QByteArray before = f.file();
    f.ports.answers = {true};
    const qint64 heldBefore = heapInUse();
    qint64 heldAfter = 0;
    {
        std::optional<FileWritesFail> noWrites;
        if (outcome == WriteFails)
            noWrites.emplace();
        ItemFields changed = fields("Nowa", true, {"1", "2", "3", "4"});
        if (command == Add)
            addItem(f.session, f.presenter, f.ports, fields("C", false, {}));
        else if (command == Change)
            changeItem(f.session, f.presenter, f.ports, changed);
        else
            deleteItem(f.session, f.presenter, f.ports);
        heldAfter = heapInUse();
    }
    // The command read the file and went as far as the row says.
    QCOMPARE(f.file() != before, outcome == Written);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Error).size(), outcome == WriteFails ? 1 : 0);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information).size(), outcome == NoRecord ? 1 : 0);
    QVERIFY2(heldAfter - heldBefore < before.size() / 4,
             qPrintable(QStringLiteral("%1 bytes more held").arg(heldAfter - heldBefore)));
}

KWIB_TEST_GUILESS_MAIN(TestHeldMemory)
#include "test_held_memory.moc"
