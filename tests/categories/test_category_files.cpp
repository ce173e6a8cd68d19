#include "categories/CategoryFiles.h"
#include "storage/KwibError.h"

#include "TempStartDir.h"

#include <QFile>
#include <QtTest>

// The commands test for a taken name first; these show the file operations refuse on their own
// too, for the moment between that test and the change.
class TestCategoryFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void neverReplaceAnExistingFile_data();
    void neverReplaceAnExistingFile();
};

void TestCategoryFiles::neverReplaceAnExistingFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("create") << "create";
    QTest::newRow("rename") << "rename";
    QTest::newRow("copy") << "copy";
}

void TestCategoryFiles::neverReplaceAnExistingFile()
{
    QFETCH(QString, operation);
    TempStartDir dir;
    dir.writeCategory("Stara", "stara");
    dir.writeCategory("Nowa", "nowa");
    const QString target = dir.categoryFile("Nowa");

    try {
        if (operation == "create") {
            CategoryFiles::createEmpty(target);
        } else if (operation == "rename") {
            CategoryFiles::rename(dir.categoryFile("Stara"), target);
        } else {
            QFile source(dir.categoryFile("Stara"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            CategoryFiles::copyToNew(source, target);
        }
        QFAIL("the existing file was not refused");
    } catch (const KwibError &e) {
        QVERIFY2(e.message().contains(target), qPrintable(e.message()));
    }

    QCOMPARE(dir.katEntries(), QStringList({"Nowa.kw", "Stara.kw"}));
    QCOMPARE(dir.readCategory("Nowa"), QByteArray("nowa"));
    QCOMPARE(dir.readCategory("Stara"), QByteArray("stara"));
}

QTEST_GUILESS_MAIN(TestCategoryFiles)
#include "test_category_files.moc"
