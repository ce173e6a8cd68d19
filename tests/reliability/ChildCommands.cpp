/*
 * Runs a program to its end in a separate process and splits what it printed into the messages
 * shown and the final view. Failures come back as text in the result instead of ending the test,
 * so a caller checks failure before it trusts the other fields. The files left on disk are
 * gathered separately, in a form that can be compared between two start directories.
 */
#include "ChildCommands.h"

#include "TempStartDir.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

ChildOutput runProgram(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inserted over the inherited environment, so a setting given by the caller wins over a
    // variable of the same name.
    environment.insert(settings);
    // A sanitizer build wants its own runtime first; a preloaded library comes before it.
    environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    // This is also false when the program could not be started, so a wrong path gives the same
    // failure text.
    if (!child.waitForFinished(120'000))
        return {{}, {}, QStringLiteral("the child did not finish")};
    const QString errorOutput = QString::fromUtf8(child.readAllStandardError());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {{}, errorOutput, QStringLiteral("the child failed: ") + errorOutput};
    return {
        QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), errorOutput, {}};
}

GivenCommands giveInChild(const QString &program, const TempStartDir &dir, const QStringList &commands,
                          QProcessEnvironment settings)
{
    // Each start directory sets its own data directory when it is made, so the last one made has it.
    settings.insert("XDG_DATA_HOME", dir.dataHome());
    const ChildOutput output = runProgram(program, QStringList{dir.path(), "Filmy"} + commands, settings);
    // The first "--" divides the output: for the lines a, --, b, c split is 1, so shown gets a and
    // view gets b and c.
    const qsizetype split = output.lines.indexOf(QStringLiteral("--"));
    if (!output.failure.isEmpty() || split < 0)
        return {{},
                {},
                output.errorOutput,
                output.failure.isEmpty() ? QStringLiteral("no view") : output.failure};
    return {output.lines.first(split), output.lines.sliced(split + 1), output.errorOutput, {}};
}

QStringList filesLeft(const TempStartDir &dir)
{
    QStringList files;
    for (const QString &base : {dir.path(), dir.dataHome() + QStringLiteral("/Trash/files")}) {
        QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
            files.append(QDir(base).relativeFilePath(file.fileName()) + QStringLiteral(": ") +
                         QString::fromLatin1(content));
        }
    }
    // Directory iteration has no fixed order; sorting lets two directories with equal files give
    // equal lists.
    files.sort();
    return files;
}
