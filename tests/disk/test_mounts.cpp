/*
 * Checks the reading of one mount table line and the search for the mount a path lies on. Two
 * data-driven tests feed hand-written input to Mounts: single lines to the parser, and a fixed
 * list of four mounts to the search. The last test asks pointOf() about the running system, so it
 * needs /proc to be mounted. Each data function declares its columns before its rows, under the
 * names the test then fetches.
 */
#include "disk/Mounts.h"
#include "TestMain.h"

#include <QTest>
#include <unistd.h>

class TestMounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsMountInfoLines_data();
    void readsMountInfoLines();
    void innermostPointOver_data();
    void innermostPointOver();
    void aProcessDirectoryIsOnTheProcMount();
};

void TestMounts::readsMountInfoLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("isMount");
    QTest::addColumn<quint64>("id");
    QTest::addColumn<QByteArray>("point");
    const QByteArray longName(4000, 'd');
    QTest::newRow("the root") << QByteArray("27 1 254:0 / / rw,relatime - ext4 /dev/vda rw") << true
                              << quint64(27) << QByteArray("/");
    // The fields are id, parent, device, root, point and options. The tags after them vary in
    // number, here two and in the row above none, so the part behind the dash has no fixed
    // position.
    QTest::newRow("tagged, the point after the root in its file system")
        << QByteArray("36 35 98:0 /home/ola /mnt/ola rw,noatime master:1 shared:2 - ext3 /dev/root rw")
        << true << quint64(36) << QByteArray("/mnt/ola");
    QTest::newRow("space") << QByteArray(
                                  "40 27 8:17 / /media/Moja\\040pami\xC4\x99\xC4\x87 rw - vfat /dev/sdb1 rw")
                           << true << quint64(40) << QByteArray("/media/Moja pami\xC4\x99\xC4\x87");
    // The kernel writes such bytes as a backslash and three octal digits: 011 is 9, a tab; 012 is
    // 10, a newline; 134 is 92, the backslash itself.
    QTest::newRow("tab, newline, backslash")
        << QByteArray("41 27 0:50 / /mnt/a\\011b\\012c\\134d rw - tmpfs none rw") << true << quint64(41)
        << QByteArray("/mnt/a\tb\nc\\d");
    QTest::newRow("bytes that are not UTF-8 kept")
        << QByteArray("42 27 0:51 / /mnt/Zbi\xF3r rw - tmpfs none rw") << true << quint64(42)
        << QByteArray("/mnt/Zbi\xF3r");
    // 8 is no octal digit, and \04 is cut short by the space that ends the field, so neither is an
    // escape.
    QTest::newRow("a backslash without three octal digits kept")
        << QByteArray("43 27 0:52 / /mnt/x\\08\\04 rw - tmpfs none rw") << true << quint64(43)
        << QByteArray("/mnt/x\\08\\04");
    // The decoded point has 5 + 4000 + 1 + 4000 = 8006 bytes, more than the usual path limit of
    // 4096, so a buffer of that size would cut it.
    QTest::newRow("a long path") << QByteArray("44 27 0:53 / /srv/") + longName + QByteArray("\\040") +
                                        longName + QByteArray(" rw - nfs4 host:/ rw")
                                 << true << quint64(44) << QByteArray("/srv/") + longName + ' ' + longName;
    // For the rejected lines from here on, the id and point columns are filler: the test compares
    // them only when an entry came back.
    QTest::newRow("empty") << QByteArray() << false << quint64(0) << QByteArray();
    QTest::newRow("too few fields") << QByteArray("45 27 0:54 /") << false << quint64(0) << QByteArray();
    QTest::newRow("id not a number") << QByteArray("x 27 0:54 / /mnt rw - tmpfs none rw") << false
                                     << quint64(0) << QByteArray();
    QTest::newRow("point not absolute")
        << QByteArray("46 27 0:54 / mnt rw - tmpfs none rw") << false << quint64(0) << QByteArray();
}

void TestMounts::readsMountInfoLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, isMount);
    QFETCH(quint64, id);
    QFETCH(QByteArray, point);
    const std::optional<Mounts::Entry> entry = Mounts::parseMountInfoLine(line);
    QCOMPARE(entry.has_value(), isMount);
    if (entry) {
        QCOMPARE(entry->id, id);
        QCOMPARE(entry->point, point);
    }
}

void TestMounts::innermostPointOver_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("point");
    QTest::newRow("under a nested mount") << QByteArray("/mnt/ab/Kat") << QByteArray("/mnt/ab");
    QTest::newRow("the mount point itself") << QByteArray("/mnt/a") << QByteArray("/mnt/a");
    QTest::newRow("a name that only begins like a mount point")
        << QByteArray("/mnt/abc/Kat") << QByteArray("/mnt");
    QTest::newRow("on the root mount") << QByteArray("/srv/kat") << QByteArray("/");
    QTest::newRow("the root") << QByteArray("/") << QByteArray("/");
}

void TestMounts::innermostPointOver()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, point);
    // In mount order, as the kernel lists them: the inner ones after what they are mounted on.
    const std::vector<Mounts::Entry> mounts = {{20, "/"}, {21, "/mnt"}, {30, "/mnt/ab"}, {31, "/mnt/a"}};
    // /mnt/a stands after /mnt/ab in the list, so taking the last plain prefix would answer /mnt/a
    // for /mnt/ab/Kat. A match has to end at a slash or at the end of the path.
    QCOMPARE(Mounts::innermostPointOver(mounts, path), point);
}

// The kernel's own answer, for a mount every Linux process has.
void TestMounts::aProcessDirectoryIsOnTheProcMount()
{
    QCOMPARE(Mounts::pointOf("/proc/" + QByteArray::number(::getpid()) + "/fd"), QByteArray("/proc"));
    QCOMPARE(Mounts::pointOf("/proc"), QByteArray("/proc"));
}

KWIB_TEST_GUILESS_MAIN(TestMounts)
#include "test_mounts.moc"
