// A save keeps everything the file had besides its content: owner, mode bits, ACL, extended
// attributes, and every other name of it, which then shows the new content.
#include "FilmsCategory.h"
#include "CategoryWindow.h"
#include "PersonCommands.h"
#include "TempStartDir.h"
#include "TestMain.h"

#include <QtEndian>
#include <QTest>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

constexpr char AccessAcl[] = "system.posix_acl_access";
constexpr char DefaultAcl[] = "system.posix_acl_default";

// An ACL as the kernel takes it in an extended attribute: owner rw, user 4242 rw, owning group r,
// mask rw, others nothing; as a default ACL, what a directory hands to the files made in it.
QByteArray aclGrantingUser4242()
{
    struct Entry {
        quint16 tag;
        quint16 permission;
        quint32 id;
    };
    constexpr quint32 Undefined = 0xffffffff;
    const Entry entries[] = {{0x01, 6, Undefined},
                             {0x02, 6, 4242},
                             {0x04, 4, Undefined},
                             {0x10, 6, Undefined},
                             {0x20, 0, Undefined}};
    QByteArray acl(4, '\0');
    qToLittleEndian<quint32>(2, acl.data());
    for (const Entry &e : entries) {
        char bytes[8];
        qToLittleEndian<quint16>(e.tag, bytes);
        qToLittleEndian<quint16>(e.permission, bytes + 2);
        qToLittleEndian<quint32>(e.id, bytes + 4);
        acl.append(bytes, 8);
    }
    return acl;
}

// The file's value of the attribute, or "<none>".
QByteArray attribute(const QString &path, const char *name)
{
    QByteArray value(4096, '\0');
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return size < 0 ? QByteArrayLiteral("<none>") : value.left(size);
}

bool setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()),
                      0) == 0;
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return st;
}

} // namespace

class TestKeptAttributes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveKeepsWhatTheFileHad_data();
    void saveKeepsWhatTheFileHad();
    void directoryDefaultAclAddsNothing();
};

void TestKeptAttributes::saveKeepsWhatTheFileHad_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("secondName");
    QTest::newRow("add item") << "add item" << false;
    QTest::newRow("add item to a file of two names") << "add item" << true;
    QTest::newRow("change item in a file of two names") << "change item" << true;
    // The file gets shorter: the other name must not keep the old tail.
    QTest::newRow("delete item from a file of two names") << "delete item" << true;
}

void TestKeptAttributes::saveKeepsWhatTheFileHad()
{
    QFETCH(QString, command);
    QFETCH(bool, secondName);
    if (::geteuid() != 0)
        QSKIP("only root can give the file another owner");
    TempStartDir plain;
    TempStartDir dir;
    plain.writeCategory("Filmy", Filmy);
    dir.writeCategory("Filmy", Filmy);
    const QString file = dir.categoryFile("Filmy");
    if (!setAttribute(file, "user.kwib.opis", "zbiór filmów"))
        QSKIP(qPrintable("the test directory's file system refuses user attributes: " + qt_error_string()));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    QVERIFY2(setAttribute(file, AccessAcl, aclGrantingUser4242()), qPrintable(qt_error_string()));
    QVERIFY(::chown(QFile::encodeName(file).constData(), 4242, 4343) == 0);
    const QString otherName = dir.path() + QStringLiteral("/Filmy-kopia.kw");
    if (secondName)
        QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(otherName).constData()) == 0);
    const struct stat before = statOf(file);

    for (const TempStartDir *start : {&plain, &dir}) {
        CategoryWindow window(start->nativePath());
        window.open("Filmy");
        window.click("Alfa");
        window.ports.shown.clear();
        window.ports.answers = {true};
        PersonCommands::give(command, window);
        QCOMPARE(window.ports.texts(FakePorts::Kind::Error), QStringList());
    }

    const QByteArray saved = plain.readCategory("Filmy");
    QVERIFY(saved != Filmy);
    QCOMPARE(dir.readCategory("Filmy"), saved);
    const struct stat after = statOf(file);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, uid_t(4242));
    QCOMPARE(after.st_gid, gid_t(4343));
    QCOMPARE(attribute(file, AccessAcl), aclGrantingUser4242());
    QCOMPARE(attribute(file, "user.kwib.opis"), QByteArray("zbiór filmów"));
    QCOMPARE(dir.katEntries(), QStringList{"Filmy.kw"});
    if (secondName) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, nlink_t(2));
        QCOMPARE(dir.readFile("Filmy-kopia.kw"), saved);
    }
}

// A directory's default ACL gives every file made there an ACL: a saved file that had none gets
// none, and keeps its mode bits.
void TestKeptAttributes::directoryDefaultAclAddsNothing()
{
    TempStartDir dir;
    dir.writeCategory("Filmy", Filmy);
    const QString file = dir.categoryFile("Filmy");
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    if (!setAttribute(dir.katPath(), DefaultAcl, aclGrantingUser4242()))
        QSKIP(qPrintable("the test directory's file system refuses ACLs: " + qt_error_string()));

    CategoryWindow window(dir.nativePath());
    window.open("Filmy");
    PersonCommands::give("add item", window);

    QCOMPARE(window.shown(), QStringList());
    QCOMPARE(attribute(file, AccessAcl), QByteArray("<none>"));
    QCOMPARE(statOf(file).st_mode & 07777, mode_t(0640));
}

KWIB_TEST_GUILESS_MAIN(TestKeptAttributes)
#include "test_kept_attributes.moc"
