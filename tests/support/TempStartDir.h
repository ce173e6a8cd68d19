#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A start directory of its own for one test, with its "Kat" directory and category files as bytes,
// and a data directory of its own (XDG_DATA_HOME while it lives), so a category the test deletes
// goes to a trash of the test's own and never to the person's.
class TempStartDir
{
public:
    TempStartDir();
    ~TempStartDir();

    QString path() const { return m_dir.path(); }
    QByteArray nativePath() const { return QFile::encodeName(m_dir.path()); }
    QString dataHome() const { return m_dataHome.path(); }
    QString katPath() const { return m_dir.path() + QStringLiteral("/Kat"); }
    QString categoryFile(const QString &name) const
    {
        return katPath() + u'/' + name + QStringLiteral(".kw");
    }

    void writeCategory(const QString &name, const QByteArray &bytes) const;
    QByteArray readCategory(const QString &name) const;
    void writeFile(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relativePath) const;
    // The entries of Kat, sorted; shows stray temporary files too.
    QStringList katEntries() const;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_dataHome;
    QByteArray m_previousDataHome;
    bool m_hadDataHome;
};

// Turns a readable fixture into file bytes: "|" stands for the item marker and "\n" for CR LF.
QByteArray kwBytes(const char *text);
