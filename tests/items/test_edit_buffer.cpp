/*
 * Runs the add, change and delete commands over a small two-item file and checks that the state's
 * edit buffer is empty afterwards. Each data row pairs a command with the way it should end.
 * Before looking at the buffer, the test confirms that ending from the file's bytes and the
 * messages shown, since an empty buffer would prove little if the command had stopped early.
 */
#include "items/AddItem.h"
#include "items/ChangeItem.h"
#include "items/DeleteItem.h"
#include "TestMain.h"

#include "ItemsFixture.h"

#include <optional>
#include <QTest>

namespace
{
enum Command { Add, Change, Delete };
enum Outcome { Written, NoRecord, WriteFails };
} // namespace

// Nothing the size of a category file stays held between item commands, however they end.
class TestEditBuffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isEmptyAfterEveryItemCommand_data();
    void isEmptyAfterEveryItemCommand();
};

void TestEditBuffer::isEmptyAfterEveryItemCommand_data()
{
    // The enums travel as int, which QTest columns already know, so neither has to be declared as
    // a metatype.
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

void TestEditBuffer::isEmptyAfterEveryItemCommand()
{
    QFETCH(int, command);
    QFETCH(int, outcome);
    ItemsFixture f;
    // A's flag reads as checked, but only "0" and "-1" name the record of a current item.
    f.open(outcome == NoRecord ? "A|1\n1|2\n3|4\nB|-1\n | \n | \n" : "A|0\n1|2\n3|4\nB|-1\n | \n | \n",
           {"A-", "B+"}, "A");
    const QByteArray before = f.file();
    // Answers the confirmation that deleting asks for, so that the delete rows get past the
    // question.
    f.ports.answers = {true};
    {
        // Engaged for the WriteFails rows alone. The enclosing block destroys it before the file
        // is compared and the messages are counted.
        std::optional<FileWritesFail> noWrites;
        if (outcome == WriteFails)
            noWrites.emplace();
        ItemFields changed = fields("Nowa", true, {"1", "2", "3", "4"});
        if (command == Add)
            addItem(f.state, f.ports, fields("C", false, {}));
        else if (command == Change)
            changeItem(f.state, f.ports, changed);
        else
            deleteItem(f.state, f.ports);
    }
    // The command read the file and went as far as the row says.
    QCOMPARE(f.file() != before, outcome == Written);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Error).size(), outcome == WriteFails ? 1 : 0);
    QCOMPARE(f.ports.texts(FakePorts::Kind::Information).size(), outcome == NoRecord ? 1 : 0);

    QCOMPARE(f.state.editBuffer.count(), 0);
    QVERIFY(f.state.editBuffer.text().isEmpty());
}

KWIB_TEST_GUILESS_MAIN(TestEditBuffer)
#include "test_edit_buffer.moc"
