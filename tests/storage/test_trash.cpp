/*
 * Moves files to the trash and checks what arrives there: the file under files/, and a .trashinfo
 * file under info/ with its old path and deletion time. Paths are handled as raw bytes, since a
 * name in Windows-1250 need not be valid UTF-8. Small helpers read, write and look up files by
 * those bytes, and Deleted supplies a directory to delete from and the trash path to expect.
 * Further tests cover repeated and overlong names, links, a trash that cannot be made, and a file
 * on another disk.
 */
#include "storage/Trash.h"
#include "storage/TrashInfo.h"

#include "TempStartDir.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// By the path's bytes: a name that is not UTF-8 would not survive a QString.
QByteArray readBytes(const QByteArray &path)
{
    // One read of up to 4096 bytes is enough for the short files used here; longer content would
    // be cut. A file that cannot be opened gives "<missing>", so a failed comparison tells an
    // absent file from an empty one.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<missing>");
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure too, and qFatal() then ends the whole program, as the test
    // would have no proper input.
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    if (!written)
        qFatal("cannot write %s", path.constData());
}

bool exists(const QByteArray &path)
{
    struct stat st {
    };
    // lstat() looks at the link itself, so a link whose target is gone still exists here.
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray realPath(const QByteArray &path)
{
    // realpath() allocates its result, which is copied and then freed. It needs an existing path,
    // so the tests pass the directory and add the name of the file that has been moved away. On
    // failure it gives null, and an empty array comes back.
    char *resolved = ::realpath(path.constData(), nullptr);
    const QByteArray real(resolved);
    std::free(resolved);
    return real;
}

// The info file's three lines, its path already decoded, the date kept as written.
struct Info {
    QByteArray header;
    // Kept percent-encoded as it stands in the file; the tests decode it where they need the
    // bytes.
    QByteArray encodedPath;
    QByteArray date;
};

Info readInfo(const QByteArray &path)
{
    // Three ended lines split into four parts, the last one empty. Anything else comes back whole
    // as the header, so a failing comparison can show the content. The offsets 5 and 13 are the
    // lengths of "Path=" and "DeletionDate=".
    const QList<QByteArray> lines = readBytes(path).split('\n');
    if (lines.size() != 4 || !lines[3].isEmpty() || !lines[1].startsWith("Path=") ||
        !lines[2].startsWith("DeletionDate="))
        return {readBytes(path), {}, {}};
    return {lines[0], lines[1].mid(5), lines[2].mid(13)};
}

// A file in a category directory of its own, with the data home of the test's start directory.
struct Deleted {
    // Members are initialised in the order they are declared, and kat and trash are built from
    // dir, so dir has to stay first.
    TempStartDir dir;
    QByteArray kat = dir.nativePath() + "/Kat";
    QByteArray trash = QFile::encodeName(dir.dataHome()) + "/Trash";
};

} // namespace

class TestTrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void movesTheFileAndRecordsWhereItWas_data();
    void movesTheFileAndRecordsWhereItWas();
    void aSecondFileOfTheSameNameKeepsTheFirst();
    void aLinkGoesAsTheLinkItIs();
    void namesInTheTrash_data();
    void namesInTheTrash();
    void theLongestNameFitsWithItsInfoFile_data();
    void theLongestNameFitsWithItsInfoFile();
    void noTrashWhereTheHomeTrashCannotBeMade();
    void aFileOnAnotherDiskGoesToThatDisksTrash();
};

void TestTrash::movesTheFileAndRecordsWhereItWas_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("Filmy.kw") << QByteArray("Filmy.kw");
    // The path is encoded byte by byte: "Ł" is two bytes in UTF-8 and becomes %C5%81, while its
    // single Windows-1250 byte in the next row becomes %A3.
    QTest::newRow("UTF-8 Polish letters") << QByteArray("\xC5\x81\xC3\xB3"
                                                        "d\xC5\xBA.kw")
                                          << QByteArray("%C5%81%C3%B3d%C5%BA.kw");
    QTest::newRow("not UTF-8, bytes kept") << QByteArray("\xA3\xF3"
                                                         "d\x9F.kw")
                                           << QByteArray("%A3%F3d%9F.kw");
    QTest::newRow("space, percent, hash")
        << QByteArray("50% taniej #1.kw") << QByteArray("50%25%20taniej%20%231.kw");
}

void TestTrash::movesTheFileAndRecordsWhereItWas()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, encoded);
    Deleted d;
    const QByteArray path = d.kat + '/' + name;
    writeBytes(path, "A\xB6-1\r\n");
    // The info file stores whole seconds: a deletion at 12:00:05.7 is written as 12:00:05, which
    // can be earlier than the time noted before the call. Taking off one second allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    const Trash::Placed placed = Trash::moveToTrash(path);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const auto removeTrashed = qScopeGuard([&] {
        ::unlink((d.trash + "/files/" + name).constData());
        ::unlink((d.trash + "/info/" + name + ".trashinfo").constData());
    });

    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(placed.directory, d.trash);
    QCOMPARE(placed.name, name);
    QVERIFY(!exists(path));
    QCOMPARE(readBytes(d.trash + "/files/" + name), QByteArray("A\xB6-1\r\n"));
    const Info info = readInfo(d.trash + "/info/" + name + ".trashinfo");
    QCOMPARE(info.header, QByteArray("[Trash Info]"));
    QCOMPARE(info.encodedPath,
             QFile::encodeName(QDir(d.dir.katPath()).canonicalPath()).toPercentEncoding("/") + '/' + encoded);
    QCOMPARE(QByteArray::fromPercentEncoding(info.encodedPath), realPath(d.kat) + '/' + name);
    const QDateTime deleted = QDateTime::fromString(QString::fromLatin1(info.date), "yyyy-MM-dd'T'HH:mm:ss");
    QVERIFY2(deleted >= before && deleted <= after, info.date.constData());
    // Made for the user alone, as the desktop's own data is.
    struct stat st {
    };
    QVERIFY(::stat(d.trash.constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
}

void TestTrash::aSecondFileOfTheSameNameKeepsTheFirst()
{
    Deleted d;
    const QByteArray path = d.kat + "/Filmy.kw";
    writeBytes(path, "first");
    Trash::moveToTrash(path);
    writeBytes(path, "second");

    // The number goes before the extension and starts at 2. Both info files record the same old
    // path, as both files lay there.
    QCOMPARE(Trash::moveToTrash(path).name, QByteArray("Filmy.2.kw"));

    QCOMPARE(readBytes(d.trash + "/files/Filmy.kw"), QByteArray("first"));
    QCOMPARE(readBytes(d.trash + "/files/Filmy.2.kw"), QByteArray("second"));
    QCOMPARE(readInfo(d.trash + "/info/Filmy.2.kw.trashinfo").encodedPath,
             readInfo(d.trash + "/info/Filmy.kw.trashinfo").encodedPath);
}

void TestTrash::aLinkGoesAsTheLinkItIs()
{
    Deleted d;
    const QByteArray target = d.dir.nativePath() + "/elsewhere.kw";
    writeBytes(target, "kept");
    QVERIFY(::symlink("../elsewhere.kw", (d.kat + "/Link.kw").constData()) == 0);

    Trash::moveToTrash(d.kat + "/Link.kw");

    char link[64] = {};
    // readlink() writes no closing zero byte; the zeroed array and the one byte held back supply
    // it.
    QVERIFY(::readlink((d.trash + "/files/Link.kw").constData(), link, sizeof link - 1) > 0);
    QCOMPARE(QByteArray(link), QByteArray("../elsewhere.kw"));
    QCOMPARE(readBytes(target), QByteArray("kept"));
    QVERIFY(!exists(d.kat + "/Link.kw"));
}

void TestTrash::namesInTheTrash_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QByteArray>("inTrash");
    const QByteArray longStem(250, 'a');
    // A two-byte letter across the cut, at bytes 241 and 242 of a stem with room for 242.
    const QByteArray polishStem = QByteArray(241, 'b') + "\xC5\x81" + QByteArray(10, 'c');
    QTest::newRow("first try") << QByteArray("Filmy.kw") << 1 << QByteArray("Filmy.kw");
    QTest::newRow("second try") << QByteArray("Filmy.kw") << 2 << QByteArray("Filmy.2.kw");
    QTest::newRow("dots in the name") << QByteArray("a.b.kw") << 3 << QByteArray("a.b.3.kw");
    QTest::newRow("the empty name") << QByteArray(".kw") << 2 << QByteArray(".kw.2");
    // A name in the trash may take 245 bytes, as ".trashinfo" adds 10 and the limit checked is
    // 255. With ".kw" that leaves 242 for the stem; ".12" takes three more and leaves 239.
    QTest::newRow("long name cut") << longStem + ".kw" << 1 << QByteArray(242, 'a') + ".kw";
    QTest::newRow("long name cut, numbered") << longStem + ".kw" << 12 << QByteArray(239, 'a') + ".12.kw";
    QTest::newRow("cut before a whole letter") << polishStem + ".kw" << 1 << QByteArray(241, 'b') + ".kw";
    QTest::newRow("cut keeps a letter that fits")
        << QByteArray(240, 'b') + "\xC5\x81" + "c.kw" << 1 << QByteArray(240, 'b') + "\xC5\x81.kw";
    // "ą" in Windows-1250 is 0xB9, which in UTF-8 could only continue a character.
    QTest::newRow("Windows-1250 name cut by its bytes")
        << QByteArray(252, '\xB9') + ".kw" << 1 << QByteArray(242, '\xB9') + ".kw";
    QTest::newRow("Windows-1250 name cut by its bytes, numbered")
        << QByteArray(252, '\xB9') + ".kw" << 2 << QByteArray(240, '\xB9') + ".2.kw";
    // The leading 0xB9 makes the whole name invalid UTF-8, so letters are not kept whole: 1 + 240
    // bytes leave room for one more, the first half of "Ł".
    QTest::newRow("not UTF-8, a UTF-8 letter across the cut split")
        << "\xB9" + QByteArray(240, 'b') + "\xC5\x81" + QByteArray(10, 'c') + ".kw" << 1
        << "\xB9" + QByteArray(240, 'b') + "\xC5.kw";
}

void TestTrash::namesInTheTrash()
{
    QFETCH(QByteArray, name);
    QFETCH(int, attempt);
    QFETCH(QByteArray, inTrash);
    const QByteArray got = TrashInfo::nameInTrash(name, attempt);
    QCOMPARE(got, inTrash);
    QVERIFY(got.size() + qsizetype(std::strlen(TrashInfo::Suffix)) <= 255);
}

void TestTrash::theLongestNameFitsWithItsInfoFile_data()
{
    QTest::addColumn<char>("letter");
    QTest::newRow("ASCII") << 'x';
    QTest::newRow("Windows-1250 \"ą\"") << '\xB9';
}

void TestTrash::theLongestNameFitsWithItsInfoFile()
{
    QFETCH(char, letter);
    Deleted d;
    // 252 + 3 bytes make a name of 255, the usual limit on Linux. It can exist in the category
    // directory but has to be cut in the trash, while the recorded path keeps it in full.
    const QByteArray name = QByteArray(252, letter) + ".kw";
    writeBytes(d.kat + '/' + name, "long");

    const Trash::Placed placed = Trash::moveToTrash(d.kat + '/' + name);
    // A failed QCOMPARE returns early, so the clean-up is set up before the first one. Declared
    // after d, it runs while the directories are still there.
    const auto removeTrashed = qScopeGuard([&] {
        ::unlink((d.trash + "/files/" + placed.name).constData());
        ::unlink((d.trash + "/info/" + placed.name + ".trashinfo").constData());
    });

    QCOMPARE(placed.name, QByteArray(242, letter) + ".kw");
    QCOMPARE(readBytes(d.trash + "/files/" + placed.name), QByteArray("long"));
    QCOMPARE(QByteArray::fromPercentEncoding(
                 readInfo(d.trash + "/info/" + placed.name + ".trashinfo").encodedPath),
             realPath(d.kat) + '/' + name);
}

void TestTrash::noTrashWhereTheHomeTrashCannotBeMade()
{
    Deleted d;
    // A file where the data home's directory should be stops root as well.
    const QByteArray blocked = QFile::encodeName(d.dir.dataHome()) + "/blocked";
    writeBytes(blocked, "");
    // Points the data home below a regular file, where no directory can be made. The call must
    // then throw Unavailable, leave the file in place and create nothing beside "blocked".
    qputenv("XDG_DATA_HOME", blocked + "/share");
    const QByteArray path = d.kat + "/Filmy.kw";
    writeBytes(path, "kept");

    QVERIFY_THROWS_EXCEPTION(Trash::Unavailable, Trash::moveToTrash(path));

    QCOMPARE(readBytes(path), QByteArray("kept"));
    QCOMPARE(QDir(d.dir.dataHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"blocked"});
}

// Shared memory is mounted apart on Linux: the disk of its own nearest at hand.
void TestTrash::aFileOnAnotherDiskGoesToThatDisksTrash()
{
    TempStartDir dir;
    const QByteArray top = "/dev/shm";
    struct stat home {
    }, shm{}, above{};
    // /dev/shm has to be a mount of its own: on another device than the data home, so that the
    // file counts as lying on another disk, and on another than /dev, so that it is the top
    // directory where that disk's trash belongs.
    if (::stat(QFile::encodeName(dir.dataHome()).constData(), &home) != 0 ||
        ::stat(top.constData(), &shm) != 0 || ::stat("/dev", &above) != 0 || home.st_dev == shm.st_dev ||
        above.st_dev == shm.st_dev || ::access(top.constData(), W_OK) != 0)
        QSKIP("no disk mounted at /dev/shm apart from the data home's");
    QTemporaryDir kat(QStringLiteral("/dev/shm/kwib-trash-XXXXXX"));
    QVERIFY(kat.isValid());
    const QByteArray katName = QFile::encodeName(QFileInfo(kat.path()).fileName());
    // The file borrows the random directory name, so it is unlikely to meet its own name in a
    // trash that may already be in use, where it would get a number.
    const QByteArray name = katName + ".kw";
    const QByteArray trash = top + "/.Trash-" + QByteArray::number(::getuid());
    // Noted before the move, because the directory removal and the mode check below apply to a
    // trash made by this test, not to one that was already there.
    const bool trashWasThere = exists(trash);
    const auto cleanUp = qScopeGuard([&] {
        ::unlink((trash + "/files/" + name).constData());
        ::unlink((trash + "/info/" + name + ".trashinfo").constData());
        // rmdir() takes away empty directories alone, so files and info go before their parent,
        // and a directory that still holds something else stays.
        if (!trashWasThere) {
            ::rmdir((trash + "/files").constData());
            ::rmdir((trash + "/info").constData());
            ::rmdir(trash.constData());
        }
    });
    writeBytes(QFile::encodeName(kat.path()) + '/' + name, "elsewhere");

    const Trash::Placed placed = Trash::moveToTrash(QFile::encodeName(kat.path()) + '/' + name);

    QCOMPARE(placed.directory, trash);
    QCOMPARE(readBytes(trash + "/files/" + name), QByteArray("elsewhere"));
    // A disk's own trash records the path from the top of the disk, which may be mounted elsewhere.
    QCOMPARE(readInfo(trash + "/info/" + name + ".trashinfo").encodedPath, katName + '/' + name);
    QVERIFY(!QFile::exists(kat.path() + u'/' + QFile::decodeName(name)));
    if (!trashWasThere) {
        struct stat st {
        };
        QVERIFY(::lstat(trash.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }
}

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
