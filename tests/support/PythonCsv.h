#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// Python's csv module as a reader and writer of spreadsheets that owes nothing to ours. The tests
// need python3 (tools/install-deps.sh installs it); without it they fail and say so.

// Runs a Python script with its arguments and gives what it printed; a failure to run, or a
// script that fails, gives a null array and the reason in error.
inline QByteArray runPython(const QString &script, const QStringList &arguments, QString &error)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        error = QStringLiteral("python3 is not installed");
        return {};
    }
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// The rows Python's csv module reads from a file in UTF-8 (a byte order mark dropped), in the
// dialect given by its name and options, e.g. "delimiter=','".
inline QList<QStringList> rowsPythonReads(const QByteArray &csv, QString &error, const QString &options = {})
{
    QTemporaryFile file;
    if (!file.open() || file.write(csv) != csv.size() || !file.flush()) {
        error = QStringLiteral("cannot write the CSV file for Python");
        return {};
    }
    const QString script = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                          "    rows = list(csv.reader(f%1))\n"
                                          "sys.stdout.write(json.dumps(rows))\n")
                               .arg(options.isEmpty() ? QString() : QStringLiteral(", ") + options);
    const QByteArray out = runPython(script, {file.fileName()}, error);
    QList<QStringList> rows;
    if (out.isNull())
        return rows;
    for (const QJsonValue row : QJsonDocument::fromJson(out).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields.append(field.toString());
        rows.append(fields);
    }
    return rows;
}

// The bytes Python's csv module writes for the rows, in the given encoding and writer options,
// e.g. "delimiter=';', quoting=csv.QUOTE_ALL".
inline QByteArray csvPythonWrites(const QList<QStringList> &rows, const QString &encoding,
                                  const QString &options, QString &error)
{
    QJsonArray json;
    for (const QStringList &row : rows)
        json.append(QJsonArray::fromStringList(row));
    QTemporaryFile input;
    QTemporaryFile output;
    if (!input.open() || !output.open()) {
        error = QStringLiteral("cannot make files for Python");
        return {};
    }
    input.write(QJsonDocument(json).toJson());
    input.flush();
    const QString script = QStringLiteral("import csv, json, sys\n"
                                          "rows = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                          "with open(sys.argv[2], 'w', newline='', encoding='%1') as f:\n"
                                          "    csv.writer(f%2).writerows(rows)\n")
                               .arg(encoding, options.isEmpty() ? QString() : QStringLiteral(", ") + options);
    if (runPython(script, {input.fileName(), output.fileName()}, error).isNull())
        return {};
    QFile written(output.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read what Python wrote");
        return {};
    }
    return written.readAll();
}
