/*
 * Checks moving files to the trash against real directories, a second disk and mounts made for the
 * purpose. Most tests build a Deleted, write a file into its category directory, call
 * Trash::moveToTrash() and read the moved bytes and the info file back with the helpers at the
 * top. Those helpers take paths as bytes, so names in other encodings can be tested. The mount
 * cases make the move in a forked child that reports through a pipe; the parent then looks at the
 * result through the source directory, since it does not see the child's mounts.
 */
#include "disk/Trash.h"
#include "disk/TrashInfo.h"
#include "TestMain.h"

#include "disk/SystemError.h"

#include "TempStartDir.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef STATX_MNT_ID
// For system headers that do not define the bit. A kernel that does not know it leaves it out of
// stx_mask, which is what kernelGivesMountIds() looks at.
#define STATX_MNT_ID 0x1000U
#endif

namespace
{

// By the path's bytes: a name that is not UTF-8 would not survive a QString.
QByteArray readBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // A text no test writes, so a missing file cannot pass for an empty one and a failed
    // comparison shows the cause.
    if (fd < 0)
        return QByteArrayLiteral("<missing>");
    // One read of at most 4096 bytes is enough for the short contents and info files used here;
    // anything longer would come back cut.
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // A failed read gives -1, which would be no valid length; it becomes an empty result.
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure. With empty bytes the call returns 0, equal to the size,
    // so an empty file is made and accepted.
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    // Without its input file a test would prove nothing, so the whole program stops here.
    if (!written)
        qFatal("cannot write %s", path.constData());
}

bool exists(const QByteArray &path)
{
    struct stat st {
    };
    // lstat does not follow links, so a link whose target is gone still exists for the tests.
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray realPath(const QByteArray &path)
{
    // With a null buffer realpath allocates the result, which has to be freed here. On failure it
    // returns null, which gives an empty array, and freeing null does nothing.
    char *resolved = ::realpath(path.constData(), nullptr);
    const QByteArray real(resolved);
    std::free(resolved);
    return real;
}

// The info file's three lines, its path already decoded, the date kept as written.
struct Info {
    // For a file that is not laid out as expected, readInfo() puts its whole content here, so
    // comparing the header shows what was found.
    QByteArray header;
    // Percent-encoded as it stands in the file; the tests decode it themselves where they need the
    // plain bytes.
    QByteArray encodedPath;
    QByteArray date;
};

Info readInfo(const QByteArray &path)
{
    const QList<QByteArray> lines = readBytes(path).split('\n');
    // Three lines that each end in a newline split into four parts, the last one empty. A missing
    // final newline or a fourth line is therefore refused too.
    if (lines.size() != 4 || !lines[3].isEmpty() || !lines[1].startsWith("Path=") ||
        !lines[2].startsWith("DeletionDate="))
        return {readBytes(path), {}, {}};
    // "Path=" is 5 bytes long and "DeletionDate=" 13, so what follows them is the value.
    return {lines[0], lines[1].mid(5), lines[2].mid(13)};
}

// A file in a category directory of its own, with the data home of the test's start directory.
struct Deleted {
    // Has to stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    TempStartDir dir;
    QByteArray kat = dir.nativePath() + "/Kat";
    QByteArray trash = QFile::encodeName(dir.dataHome()) + "/Trash";
};

// Without a mount table to read, only the kernel's mount ids tell a bind mount from its source; the
// device numbers would lead the trash to the top of the test's own disk.
bool kernelGivesMountIds()
{
    struct statx st {
    };
    // statx succeeds even when the kernel cannot fill in the mount id, so the returned mask has to
    // be checked as well as the result.
    return ::statx(AT_FDCWD, "/", 0, STATX_MNT_ID, &st) == 0 && (st.stx_mask & STATX_MNT_ID);
}

// What a child process, with mounts of its own, made of moving one file to the trash.
struct TrashedApart {
    // False when the child could not make its mounts; error then says why.
    bool mounted = false;
    // The trash that took the file; empty when none did, and error says why.
    QByteArray directory;
    // An errno value, or 0 when the file was taken.
    int error = 0;
};

// Binds each source onto its target, in that order, in a mount namespace of a child's own, and moves
// path to the trash there; the test's own mounts stay as they are.
TrashedApart trashWithBindMounts(const QList<std::pair<QByteArray, QByteArray>> &binds,
                                 const QByteArray &path)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        qFatal("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        qFatal("no child");
    // The child has to end in _exit() below. Returning would run the rest of the test a second
    // time, and the destructors would remove the temporary directory the parent still uses.
    if (child == 0) {
        ::close(channel[0]);
        QByteArray report;
        // A new mount namespace normally needs privileges, so failure here is an expected outcome
        // and is reported with its errno. Making every mount private, down from the root, keeps
        // the binds from spreading back to the parent's namespace.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            report = "unmounted " + QByteArray::number(errno);
        // The order matters, as a later target may lie inside an earlier one. After the first
        // failure the report is no longer empty, so the remaining binds and the move are skipped.
        for (const auto &[source, target] : binds) {
            if (report.isEmpty() &&
                ::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
                report = "unmounted " + QByteArray::number(errno);
        }
        if (report.isEmpty()) {
            // The report is one word, a space and a detail: a directory, an errno or a message.
            // Catching both exceptions here lets the parent tell a refusal from another failure.
            try {
                report = "placed " + Trash::moveToTrash(path).directory;
            } catch (const Trash::Unavailable &refused) {
                report = "unavailable " + QByteArray::number(refused.error());
            } catch (const KwibError &failed) {
                report = "failed " + failed.message().toUtf8();
            }
        }
        const bool sent = ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char chunk[4096];
    ssize_t got = 0;
    // The loop ends when no write end is open any more, which is why the parent closed its own
    // just above. Reading before waitpid() also means that the child cannot block on a full pipe
    // while the parent waits for it.
    while ((got = ::read(channel[0], chunk, sizeof chunk)) > 0)
        report.append(chunk, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Splitting at the first space alone keeps a directory with spaces whole: "placed /a b" gives
    // "placed" and "/a b".
    const qsizetype space = report.indexOf(' ');
    const QByteArray outcome = report.left(space);
    const QByteArray detail = report.mid(space + 1);
    if (outcome == "placed")
        return {true, detail, 0};
    if (outcome == "unavailable")
        return {true, {}, detail.toInt()};
    if (outcome == "unmounted")
        return {false, {}, detail.toInt()};
    // Reached for a "failed" report and for an empty one, left by a child that died before it
    // could write.
    qFatal("the child reported \"%s\"", report.constData());
}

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
    void theTrashIsChosenByMount_data();
    void theTrashIsChosenByMount();
};

void TestTrash::movesTheFileAndRecordsWhereItWas_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("Filmy.kw") << QByteArray("Filmy.kw");
    // The literal is broken before the d because d is a hex digit: written together, \xB3d would
    // be read as one longer escape.
    QTest::newRow("UTF-8 Polish letters") << QByteArray("\xC5\x81\xC3\xB3"
                                                        "d\xC5\xBA.kw")
                                          << QByteArray("%C5%81%C3%B3d%C5%BA.kw");
    QTest::newRow("not UTF-8, bytes kept") << QByteArray("\xA3\xF3"
                                                         "d\x9F.kw")
                                           << QByteArray("%A3%F3d%9F.kw");
    // The percent sign has to be encoded too, as %25; left as it is, decoding the recorded path
    // could not give the name back for certain.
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
    // The info file keeps whole seconds. A move at 12:00:05.7 is recorded as 12:00:05, which is
    // before a start at 12:00:05.5, so the window opens one second early.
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
    // The slashes stay as they are and everything else is encoded per byte. The comparison after
    // this one checks the other direction, that decoding yields the exact path.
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

    // The number goes before the extension, and the first repetition gets 2.
    QCOMPARE(Trash::moveToTrash(path).name, QByteArray("Filmy.2.kw"));

    QCOMPARE(readBytes(d.trash + "/files/Filmy.kw"), QByteArray("first"));
    QCOMPARE(readBytes(d.trash + "/files/Filmy.2.kw"), QByteArray("second"));
    // The name in the trash differs, but both files came from the same place, so both info files
    // have to record the same path.
    QCOMPARE(readInfo(d.trash + "/info/Filmy.2.kw.trashinfo").encodedPath,
             readInfo(d.trash + "/info/Filmy.kw.trashinfo").encodedPath);
}

void TestTrash::aLinkGoesAsTheLinkItIs()
{
    Deleted d;
    const QByteArray target = d.dir.nativePath() + "/elsewhere.kw";
    writeBytes(target, "kept");
    // The link is relative and would no longer lead to its target from inside the trash. The test
    // therefore reads the link's own text and checks the target separately.
    QVERIFY(::symlink("../elsewhere.kw", (d.kat + "/Link.kw").constData()) == 0);

    Trash::moveToTrash(d.kat + "/Link.kw");

    // readlink adds no terminator; the zeroed array and the one byte held back supply it.
    char link[64] = {};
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
    // A leading dot starts no extension here, so the number is put at the very end.
    QTest::newRow("the empty name") << QByteArray(".kw") << 2 << QByteArray(".kw.2");
    // A name may have 255 bytes, and its info file adds the 10 of ".trashinfo". That leaves 245,
    // and 242 for the stem once ".kw" is taken off. The attempt number takes its share too: ".12"
    // leaves 239.
    QTest::newRow("long name cut") << longStem + ".kw" << 1 << QByteArray(242, 'a') + ".kw";
    QTest::newRow("long name cut, numbered") << longStem + ".kw" << 12 << QByteArray(239, 'a') + ".12.kw";
    // 242 bytes would keep the first half of the letter, so the cut moves back to 241.
    QTest::newRow("cut before a whole letter") << polishStem + ".kw" << 1 << QByteArray(241, 'b') + ".kw";
    // Here the letter fills bytes 240 and 241 and just fits into 242, so only the c is lost.
    QTest::newRow("cut keeps a letter that fits")
        << QByteArray(240, 'b') + "\xC5\x81" + "c.kw" << 1 << QByteArray(240, 'b') + "\xC5\x81.kw";
    // "ą" in Windows-1250 is 0xB9, which in UTF-8 could only continue a character.
    QTest::newRow("Windows-1250 name cut by its bytes")
        << QByteArray(252, '\xB9') + ".kw" << 1 << QByteArray(242, '\xB9') + ".kw";
    // In such a name every byte looks like the middle of a UTF-8 character. Moving back to the
    // start of one would eat the whole stem, so it is cut at exactly 240 bytes, the 242 less the
    // two of ".2".
    QTest::newRow("Windows-1250 name cut by its bytes, numbered")
        << QByteArray(252, '\xB9') + ".kw" << 2 << QByteArray(240, '\xB9') + ".2.kw";
    // The first byte makes the whole name invalid as UTF-8, so letters are not looked for: 1 + 240
    // + 1 = 242 bytes are kept, the last being half of a letter.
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
    // Checked for each row, so a new row cannot expect a name whose info file would be too long.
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
    // 252 + 3 = 255 bytes, the longest name the usual Linux file systems take. The file itself can
    // be made, but its name with ".trashinfo" added could not.
    const QByteArray name = QByteArray(252, letter) + ".kw";
    writeBytes(d.kat + '/' + name, "long");

    const Trash::Placed placed = Trash::moveToTrash(d.kat + '/' + name);
    // Declared after the directory and the result, so it runs before either is destroyed and the
    // names are gone when the directory is cleared.
    const auto removeTrashed = qScopeGuard([&] {
        ::unlink((d.trash + "/files/" + placed.name).constData());
        ::unlink((d.trash + "/info/" + placed.name + ".trashinfo").constData());
    });

    QCOMPARE(placed.name, QByteArray(242, letter) + ".kw");
    QCOMPARE(readBytes(d.trash + "/files/" + placed.name), QByteArray("long"));
    // The name in the trash was cut, but the info file has to keep the full one, or the file could
    // not be put back under its own name.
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
    // The data home now lies below a plain file, so creating it fails whatever rights the user
    // has.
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
    // The case needs /dev/shm to be a writable mount of its own: its device must differ from the
    // data home's, and from that of /dev, or the top of its disk would be somewhere else.
    if (::stat(QFile::encodeName(dir.dataHome()).constData(), &home) != 0 ||
        ::stat(top.constData(), &shm) != 0 || ::stat("/dev", &above) != 0 || home.st_dev == shm.st_dev ||
        above.st_dev == shm.st_dev || ::access(top.constData(), W_OK) != 0)
        QSKIP("no disk mounted at /dev/shm apart from the data home's");
    QTemporaryDir kat(QStringLiteral("/dev/shm/kwib-trash-XXXXXX"));
    QVERIFY(kat.isValid());
    const QByteArray katName = QFile::encodeName(QFileInfo(kat.path()).fileName());
    // This trash may be the user's real one. Reusing the random directory name keeps the file from
    // meeting another of the same name and being numbered.
    const QByteArray name = katName + ".kw";
    const QByteArray trash = top + "/.Trash-" + QByteArray::number(::getuid());
    // Has to be asked before the move, which may create the directory. The clean-up removes the
    // directories only if they were not there.
    const bool trashWasThere = exists(trash);
    const auto cleanUp = qScopeGuard([&] {
        ::unlink((trash + "/files/" + name).constData());
        ::unlink((trash + "/info/" + name + ".trashinfo").constData());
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
    // The mode can be expected only of a directory made by this move; one that was there before
    // may have any.
    if (!trashWasThere) {
        struct stat st {
        };
        QVERIFY(::lstat(trash.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }
}

void TestTrash::theTrashIsChosenByMount_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("covered");
    QTest::addColumn<QByteArray>("atTop");
    QTest::addColumn<QByteArray>("trash");
    const QByteArray uid = QByteArray::number(::getuid());
    // dataHome, trash and a relative covered are under the bind mount; an empty dataHome is one
    // beside it on the same disk, and an empty trash stands for none. An empty directory is mounted
    // over what covered names.
    QTest::newRow("a bind mount of the home trash's disk")
        << QByteArray() << QByteArray() << QByteArray() << ".Trash-" + uid;
    QTest::newRow("the home trash on the file's mount")
        << QByteArray("share") << QByteArray() << QByteArray() << QByteArray("share/Trash");
    // The trash directory is on the file's mount, but its files directory is not, so the file
    // cannot be renamed into it and the mount's own trash has to take it.
    QTest::newRow("the home trash's files on a mount of their own")
        << QByteArray("share") << QByteArray("share/Trash/files") << QByteArray() << ".Trash-" + uid;
    // An empty directory over /proc hides the mount table, which leaves the mount ids to tell the
    // mounts apart.
    QTest::newRow("no mount table to read")
        << QByteArray() << QByteArray("/proc") << QByteArray() << ".Trash-" + uid;
    QTest::newRow("the administrator's shared trash")
        << QByteArray() << QByteArray() << QByteArray("shared trash") << ".Trash/" + uid;
    QTest::newRow("a shared trash without the sticky bit passed over")
        << QByteArray() << QByteArray() << QByteArray("open trash") << ".Trash-" + uid;
    // The name .Trash-<uid> is taken by a plain file, so nothing can be created below it and the
    // move has to fail with ENOTDIR.
    QTest::newRow("a file where the mount's trash must be")
        << QByteArray() << QByteArray() << QByteArray("file for the trash") << QByteArray();
}

// A bind mount shares its source's device number, yet nothing can be renamed across it.
void TestTrash::theTrashIsChosenByMount()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, covered);
    QFETCH(QByteArray, atTop);
    QFETCH(QByteArray, trash);
    TempStartDir dir;
    const QByteArray source = dir.nativePath() + "/source";
    const QByteArray bound = dir.nativePath() + "/bound";
    const QByteArray empty = dir.nativePath() + "/empty";
    const QByteArray uid = QByteArray::number(::getuid());
    for (const QByteArray &directory : {source, source + "/Kat", bound, empty})
        QVERIFY(::mkdir(directory.constData(), 0755) == 0);
    writeBytes(source + "/Kat/Filmy.kw", "Mapa");
    // First in the list, because the covers added below may lie inside this mount and would
    // otherwise be hidden by it.
    QList<std::pair<QByteArray, QByteArray>> binds = {{source, bound}};
    const QByteArray otherHome = QFile::encodeName(dir.dataHome());
    // Set before the fork, so the child inherits it. The path leads through the bind mount, which
    // will exist only there.
    if (!dataHome.isEmpty())
        qputenv("XDG_DATA_HOME", bound + '/' + dataHome);
    if (covered == "/proc" && !kernelGivesMountIds())
        QSKIP("the kernel gives no mount ids");
    if (covered.startsWith('/')) {
        binds.append({empty, covered});
    } else if (!covered.isEmpty()) {
        // Made on the source side, since nothing is mounted on the bound directory in this
        // process. Once the child has bound the source, the directory shows up there as well.
        QVERIFY(QDir().mkpath(QFile::decodeName(source + '/' + covered)));
        binds.append({empty, bound + '/' + covered});
    }
    if (atTop == "shared trash" || atTop == "open trash") {
        QVERIFY(::mkdir((source + "/.Trash").constData(), 0777) == 0);
        // mkdir takes the umask off its mode, so chmod sets the exact bits. 01777 is 0777 with the
        // sticky bit, the one difference between the two rows.
        QVERIFY(::chmod((source + "/.Trash").constData(), atTop == "shared trash" ? 01777 : 0777) == 0);
    } else if (atTop == "file for the trash") {
        writeBytes(source + "/.Trash-" + uid, "");
    }

    const TrashedApart trashed = trashWithBindMounts(binds, bound + "/Kat/Filmy.kw");

    // Making mounts needs rights that an ordinary user often lacks; that is a reason to skip and
    // not a failure of the trash.
    if (!trashed.mounted)
        QSKIP(qPrintable("no bind mount in a mount namespace of a child's own: " +
                         systemErrorText(trashed.error)));
    // Holds for each row: either the file is on another mount than this data home, or the data
    // home was moved under the bind mount.
    QVERIFY(!exists(otherHome + "/Trash"));
    if (trash.isEmpty()) {
        QCOMPARE(trashed.directory, QByteArray());
        // Comparing texts instead of numbers makes a failure readable.
        QCOMPARE(systemErrorText(trashed.error), systemErrorText(ENOTDIR));
        QCOMPARE(readBytes(source + "/Kat/Filmy.kw"), QByteArray("Mapa"));
        return;
    }
    // The child names the trash by its path through the bind mount; the checks after this reach
    // the same files through the source.
    QCOMPARE(trashed.directory, bound + '/' + trash);
    QVERIFY(!exists(source + "/Kat/Filmy.kw"));
    QCOMPARE(readBytes(source + '/' + trash + "/files/Filmy.kw"), QByteArray("Mapa"));
    // A mount's own trash records the path from the top of the mount; the home trash the whole path.
    QCOMPARE(QByteArray::fromPercentEncoding(
                 readInfo(source + '/' + trash + "/info/Filmy.kw.trashinfo").encodedPath),
             trash.startsWith("share") ? realPath(bound) + "/Kat/Filmy.kw" : QByteArray("Kat/Filmy.kw"));
    // A trash that refused the file keeps no info file claiming it.
    if (!dataHome.isEmpty() && trash != dataHome + "/Trash")
        QVERIFY(QDir(QFile::decodeName(source + '/' + dataHome + "/Trash/info")).isEmpty());
}

KWIB_TEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
