/*
 * Checks that creating, renaming and copying a category refuse a target name that is already held
 * by a plain file, a dangling link or a FIFO. The data method crosses three operations with three
 * holders into nine rows. The test sets up the holder, runs the operation and expects a KwibError.
 * Afterwards it confirms that neither the category directory nor the place the link points to has
 * changed.
 */
#include "categories/CategoryFiles.h"
#include "disk/InputFile.h"
#include "disk/KwibError.h"
#include "TestMain.h"

#include "TempStartDir.h"

#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// The commands test for a taken name first; these show the file operations refuse on their own
// too, for the moment between that test and the change, and never reach through a link.
class TestCategoryFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void neverReplaceWhatHoldsTheName_data();
    void neverReplaceWhatHoldsTheName();
};

void TestCategoryFiles::neverReplaceWhatHoldsTheName_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("holder");
    for (const char *operation : {"create", "rename", "copy"}) {
        for (const char *holder : {"file", "link that leads nowhere", "FIFO"})
            QTest::addRow("%s over a %s", operation, holder) << operation << holder;
    }
}

void TestCategoryFiles::neverReplaceWhatHoldsTheName()
{
    QFETCH(QString, operation);
    QFETCH(QString, holder);
    TempStartDir dir;
    QTemporaryDir outside;
    dir.writeCategory("Stara", "stara");
    const QByteArray target = QFile::encodeName(dir.categoryFile("Nowa"));
    // Nothing is created at this path, so the link dangles; a create that followed it would make
    // this file.
    const QByteArray linkTarget = QFile::encodeName(outside.path()) + "/ucieczka.kw";
    if (holder == "file")
        dir.writeCategory("Nowa", "nowa");
    else if (holder == "FIFO")
        QVERIFY(::mkfifo(target, 0600) == 0);
    else
        QVERIFY(::symlink(linkTarget, target) == 0);
    const QByteArray source = QFile::encodeName(dir.categoryFile("Stara"));

    try {
        if (operation == "create") {
            CategoryFiles::createEmpty(target);
        } else if (operation == "rename") {
            CategoryFiles::rename(source, target);
        } else {
            InputFile file(source);
            CategoryFiles::copyToNew(file, target);
        }
        QFAIL("what holds the name was not refused");
    } catch (const KwibError &e) {
        // The error has to name the target and carry the system's text for EEXIST, so a failure
        // for another reason does not pass.
        QVERIFY2(e.message().contains(QFile::decodeName(target)) && e.message().contains("File exists"),
                 qPrintable(e.message()));
    }

    QCOMPARE(dir.katEntries(), QStringList({"Nowa.kw", "Stara.kw"}));
    QCOMPARE(dir.readCategory("Stara"), QByteArray("stara"));
    if (holder == "file")
        QCOMPARE(dir.readCategory("Nowa"), QByteArray("nowa"));
    // In the link rows this file would appear if an operation had written through the link.
    QVERIFY(!QFileInfo::exists(QFile::decodeName(linkTarget)));
    QVERIFY(QDir(outside.path()).isEmpty());
}

KWIB_TEST_GUILESS_MAIN(TestCategoryFiles)
#include "test_category_files.moc"
