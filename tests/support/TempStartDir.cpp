/*
 * Gives a test temporary directories and points XDG_DATA_HOME at one of them until the object is
 * destroyed. The category helpers turn a name into a path under Kat and go through writeFile() and
 * readFile(). The variable belongs to the whole process, so overlapping objects must end in
 * reverse order to restore it properly.
 */
#include "TempStartDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempStartDir::TempStartDir()
    : m_previousDataHome(qgetenv("XDG_DATA_HOME")), m_hadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Kat"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
}

TempStartDir::~TempStartDir()
{
    // An unset variable and an empty one both read as empty bytes, so the flag decides which state
    // comes back.
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
}

void TempStartDir::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString full = m_dir.path() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(full));
}

QByteArray TempStartDir::readFile(const QString &relativePath) const
{
    QFile f(m_dir.path() + u'/' + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    // An existing empty file gives empty bytes here, distinct from the marker above.
    return f.readAll();
}

void TempStartDir::writeCategory(const QString &name, const QByteArray &bytes) const
{
    writeFile(QStringLiteral("Kat/") + name + QStringLiteral(".kw"), bytes);
}

QByteArray TempStartDir::readCategory(const QString &name) const
{
    return readFile(QStringLiteral("Kat/") + name + QStringLiteral(".kw"));
}

QStringList TempStartDir::katEntries() const
{
    QStringList entries =
        QDir(katPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

QByteArray kwBytes(const char *text)
{
    QByteArray bytes;
    for (const char *p = text; *p; ++p) {
        // The marker is the single byte B6, not its two-byte UTF-8 form: "a|\n" becomes 61 B6 0D
        // 0A.
        if (*p == '|')
            bytes.append('\xB6');
        else if (*p == '\n')
            bytes.append("\r\n");
        else
            bytes.append(*p);
    }
    return bytes;
}
