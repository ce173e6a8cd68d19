#include "bench/Floors.h"

#include "search/LowerCase.h"
#include "storage/Collation.h"
#include "storage/Cp1250.h"
#include "storage/SortedListModel.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <QByteArrayMatcher>
#include <QCollatorSortKey>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>
#include <vector>

namespace
{

constexpr char Marker = '\xB6';

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("floor cannot read its file");
    return file.readAll();
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("floor cannot write its file");
}

std::vector<QByteArrayView> splitLines(const QByteArray &bytes)
{
    std::vector<QByteArrayView> lines;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *stop = lf ? lf : end;
        const char *lineEnd = (stop > p && stop[-1] == '\r') ? stop - 1 : stop;
        lines.emplace_back(p, lineEnd - p);
        p = lf ? lf + 1 : end;
    }
    return lines;
}

QByteArrayView before(QByteArrayView line)
{
    const qsizetype at = line.lastIndexOf(Marker);
    return at < 0 ? line : line.first(at);
}

QByteArrayView after(QByteArrayView line)
{
    const qsizetype at = line.lastIndexOf(Marker);
    return at < 0 ? QByteArrayView() : line.sliced(at + 1);
}

std::vector<qsizetype> sortedOrder(const std::vector<QString> &texts)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &text : texts)
        keys.push_back(Collation::collator().sortKey(text));
    std::vector<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    return order;
}

} // namespace

namespace Floors
{

qsizetype open(const QString &path)
{
    const QByteArray bytes = readWhole(path);
    const std::vector<QByteArrayView> lines = splitLines(bytes);
    std::vector<QString> names;
    names.reserve(lines.size() / 3 + 1);
    for (size_t i = 0; i < lines.size(); i += 3)
        names.push_back(Cp1250::decode(before(lines[i])));
    return qsizetype(sortedOrder(names).size());
}

qsizetype read(const QString &path)
{
    return readWhole(path).size();
}

QByteArray lastRecordName(const QString &path)
{
    const QByteArray bytes = readWhole(path);
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    const char *lastNameLine = nullptr;
    for (qsizetype line = 0; p < end; ++line) {
        if (line % 3 == 0)
            lastNameLine = p;
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        p = lf ? lf + 1 : end;
    }
    if (!lastNameLine)
        return {};
    const char *lf = static_cast<const char *>(std::memchr(lastNameLine, '\n', size_t(end - lastNameLine)));
    QByteArrayView line(lastNameLine, (lf ? lf : end) - lastNameLine);
    if (line.endsWith('\r'))
        line.chop(1);
    return before(line).toByteArray();
}

qsizetype search(const QString &path, const QByteArray &text, bool lowerFirst)
{
    QByteArray bytes = readWhole(path);
    if (lowerFirst)
        bytes = LowerCase::lowered(bytes);
    const QByteArrayMatcher matcher(text);
    qsizetype found = 0;
    for (qsizetype at = matcher.indexIn(bytes); at >= 0; at = matcher.indexIn(bytes, at + text.size()))
        ++found;
    return found;
}

void rewrite(const QString &path, const QString &target, QByteArray (*edit)(QByteArray))
{
    writeWhole(target, edit(readWhole(path)));
}

void exportNames(const SortedListModel &list, const QString &target)
{
    QByteArray file;
    for (qsizetype row = 0; row < list.count(); ++row)
        file += Cp1250::decode(list.text(row)).toUtf8() + "\r\n";
    writeWhole(target, file);
}

qsizetype formattedExport(const QString &path, const QString &target)
{
    const QByteArray bytes = readWhole(path);
    const std::vector<QByteArrayView> lines = splitLines(bytes);
    std::vector<QString> composed;
    composed.reserve(lines.size() / 3 + 1);
    const QString separator = QStringLiteral(" - ");
    for (size_t i = 0; i + 2 < lines.size(); i += 3) {
        QString line = Cp1250::decode(before(lines[i])) + separator;
        line += after(lines[i]) == "-1" ? QStringLiteral("tak") : QStringLiteral("nie");
        for (size_t d = 1; d <= 2; ++d) {
            line += separator + Cp1250::decode(before(lines[i + d])) + u';';
            line += separator + Cp1250::decode(after(lines[i + d])) + u';';
        }
        composed.push_back(line);
    }
    QByteArray file;
    qsizetype number = 0;
    for (const qsizetype i : sortedOrder(composed))
        file += (QString::number(++number) + QStringLiteral(") ") + composed[size_t(i)]).toUtf8() + "\r\n";
    writeWhole(target, file);
    return number;
}

} // namespace Floors
