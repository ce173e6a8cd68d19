/*
 * Checks how txtName turns a chosen path into the one written: the part after the last dot of the
 * file name is replaced by txt, or .txt is added when the name has no dot. Each row pairs a chosen
 * path with its expected result, and one test function compares them.
 */
#include "export/TxtName.h"
#include "TestMain.h"

#include <QTest>

class TestTxtName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void givesTheTxtExtension_data();
    void givesTheTxtExtension();
};

void TestTxtName::givesTheTxtExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/home/ola/lista"
                                  << "/home/ola/lista.txt";
    QTest::newRow("txt kept") << "/home/ola/lista.txt"
                              << "/home/ola/lista.txt";
    QTest::newRow("other extension") << "/home/ola/lista.doc"
                                     << "/home/ola/lista.txt";
    QTest::newRow("trailing dot") << "/home/ola/lista."
                                  << "/home/ola/lista.txt";
    // Dots before the last slash do not count; cutting at this one would give /home/moje.txt.
    QTest::newRow("dot only in a directory") << "/home/moje.dane/lista"
                                             << "/home/moje.dane/lista.txt";
    QTest::newRow("last of several dots") << "/tmp/a.b.c"
                                          << "/tmp/a.b.txt";
    QTest::newRow("bare name") << "lista"
                               << "lista.txt";
    // The whole file name is moje.dane\lista, so the cut at its last dot leaves moje.
    QTest::newRow("backslash is part of the name") << "/tmp/moje.dane\\lista"
                                                   << "/tmp/moje.txt";
}

void TestTxtName::givesTheTxtExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(txtName(chosen), written);
}

KWIB_TEST_GUILESS_MAIN(TestTxtName)
#include "test_txt_name.moc"
