// A file system that refuses every rename flag (NFS), and hard links too (FAT): every command that
// moves a file works as on any disk, and a name that is taken is still never replaced.
#include "FilmsCategory.h"
#include "ChildCommands.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace
{

const QByteArray Source = kwBytes("Delta|0\n | \n | \n");

QProcessEnvironment refusing(bool links)
{
    QProcessEnvironment settings;
    settings.insert("LD_PRELOAD", KWIB_REFUSED_LINKS);
    settings.insert("KWIB_REFUSED_LINKS", links ? "1" : "0");
    return settings;
}

void addSettings()
{
    QTest::addColumn<bool>("links");
}

} // namespace

class TestRefusedLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsWorkAsOnAnyDisk_data();
    void commandsWorkAsOnAnyDisk();
    void takenNameIsNeverReplaced_data();
    void takenNameIsNeverReplaced();
};

void TestRefusedLinks::commandsWorkAsOnAnyDisk_data()
{
    addSettings();
    QTest::addColumn<QString>("command");
    // Whether the command moves a file to a name that must be free, and so meets the refusal.
    QTest::addColumn<bool>("movesToFreeName");
    QTest::addColumn<QStringList>("katEntries");
    const QStringList both{"Filmy.kw", "Nowa.kw"};
    for (const bool links : {false, true}) {
        const char *refused = links ? "flags and links refused: " : "flags refused: ";
        const auto row = [&](const char *command) -> QTestData & {
            return QTest::addRow("%s%s", refused, command) << links << QString::fromLatin1(command);
        };
        row("add category") << true << both;
        row("rename category") << true << QStringList{"Nowa.kw"};
        row("import") << true << both;
        row("delete category") << true << QStringList();
        row("add item") << false << QStringList{"Filmy.kw"};
        row("change item") << false << QStringList{"Filmy.kw"};
        row("delete item") << false << QStringList{"Filmy.kw"};
    }
}

// The same command on a disk that takes the flags is the measure: the same boxes, the same window,
// the same files, the trash included.
void TestRefusedLinks::commandsWorkAsOnAnyDisk()
{
    QFETCH(bool, links);
    QFETCH(QString, command);
    QFETCH(bool, movesToFreeName);
    QFETCH(QStringList, katEntries);
    TempStartDir plainDisk;
    TempStartDir refusingDisk;
    for (const TempStartDir *dir : {&plainDisk, &refusingDisk}) {
        dir->writeCategory("Filmy", Filmy);
        dir->writeFile(PersonCommands::importSource, Source);
    }

    const GivenCommands expected = giveInChild(KWIB_GIVE_COMMAND, plainDisk, {command}, {});
    const GivenCommands given = giveInChild(KWIB_GIVE_COMMAND, refusingDisk, {command}, refusing(links));

    QVERIFY2(expected.failure.isEmpty(), qPrintable(expected.failure));
    QVERIFY2(given.failure.isEmpty(), qPrintable(given.failure));
    // A hard link where the system makes one; a plain rename after a last look only where it does not.
    QCOMPARE(given.errorOutput.contains("refused renameat2 flags"), movesToFreeName);
    QCOMPARE(given.errorOutput.contains("tried link"), movesToFreeName && !links);
    QCOMPARE(given.errorOutput.contains("refused link"), movesToFreeName && links);
    QVERIFY2(!expected.shown.join(u'\n').contains("Error"), qPrintable(expected.shown.join(u'\n')));
    QCOMPARE(given.shown, expected.shown);
    QCOMPARE(given.view, expected.view);
    QCOMPARE(refusingDisk.katEntries(), katEntries);
    QCOMPARE(filesLeft(refusingDisk), filesLeft(plainDisk));
}

void TestRefusedLinks::takenNameIsNeverReplaced_data()
{
    addSettings();
    // What holds the name: a file, a link that leads nowhere, a directory; or nothing.
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("outcome");
    for (const bool links : {false, true}) {
        const char *refused = links ? "flags and links refused: " : "flags refused: ";
        QTest::addRow("%sfile", refused) << links << "file"
                                         << "File exists";
        QTest::addRow("%sdangling link", refused) << links << "link"
                                                  << "File exists";
        QTest::addRow("%sdirectory", refused) << links << "directory"
                                              << "File exists";
        QTest::addRow("%sfree name", refused) << links << ""
                                              << "moved";
    }
}

void TestRefusedLinks::takenNameIsNeverReplaced()
{
    QFETCH(bool, links);
    QFETCH(QString, taken);
    QFETCH(QString, outcome);
    TempStartDir dir;
    dir.writeFile("nowy", "nowa zawartość");
    const QString to = dir.path() + QStringLiteral("/cel");
    if (taken == u"file")
        dir.writeFile("cel", "stara zawartość");
    else if (taken == u"link")
        QVERIFY(QFile::link(dir.path() + QStringLiteral("/nigdzie"), to));
    else if (taken == u"directory")
        QVERIFY(QDir(dir.path()).mkdir("cel"));

    const ChildOutput output =
        runProgram(KWIB_MOVE_FILE, {dir.path() + QStringLiteral("/nowy"), to}, refusing(links));

    QVERIFY2(output.failure.isEmpty(), qPrintable(output.failure));
    QVERIFY(output.errorOutput.contains("refused renameat2 flags"));
    QCOMPARE(output.errorOutput.contains("tried link"), !links);
    QCOMPARE(output.lines, QStringList{outcome});
    const bool moved = taken.isEmpty();
    QCOMPARE(dir.readFile("nowy"), moved ? QByteArray("<missing>") : QByteArray("nowa zawartość"));
    if (taken == u"link")
        QCOMPARE(QFileInfo(to).symLinkTarget(), dir.path() + QStringLiteral("/nigdzie"));
    else if (taken == u"directory")
        QVERIFY(QFileInfo(to).isDir());
    else
        QCOMPARE(dir.readFile("cel"), moved ? QByteArray("nowa zawartość") : QByteArray("stara zawartość"));
}

KWIB_TEST_GUILESS_MAIN(TestRefusedLinks)
#include "test_refused_links.moc"
