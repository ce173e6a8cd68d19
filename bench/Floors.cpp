#include "bench/Floors.h"

#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "lists/Collation.h"
#include "lists/SortedListModel.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <QByteArrayMatcher>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>
#include <unicode/ucol.h>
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

// The places of count texts in sorted order: their ICU collation keys made into one block, and the
// places sorted by them, equal keys keeping the texts' order. decodeAt(i, text) puts text i into text.
template <typename DecodeAt> std::vector<quint32> sortedOrder(size_t count, DecodeAt &&decodeAt)
{
    QByteArray keys;
    std::vector<qsizetype> keyStart(count);
    QString text;
    for (size_t i = 0; i < count; ++i) {
        decodeAt(i, text);
        const qsizetype start = keys.size();
        qsizetype room = 2 * text.size() + 16;
        for (;;) {
            keys.resize(start + room);
            const int32_t length = ucol_getSortKey(
                Collation::collator(), reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()),
                reinterpret_cast<uint8_t *>(keys.data() + start), int32_t(room));
            if (length <= room) {
                keys.resize(start + length);
                break;
            }
            room = length;
        }
        keyStart[i] = start;
    }
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return std::strcmp(keys.constData() + keyStart[a], keys.constData() + keyStart[b]) < 0;
    });
    return order;
}

std::vector<quint32> sortedOrder(const std::vector<QString> &texts)
{
    return sortedOrder(texts.size(), [&](size_t i, QString &text) { text = texts[i]; });
}

} // namespace

namespace Floors
{

SortedNames sortNames(const QString &path)
{
    SortedNames sorted;
    sorted.bytes = readWhole(path);
    const char *p = sorted.bytes.constData();
    const char *end = p + sorted.bytes.size();
    for (qsizetype line = 0; p < end; ++line) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *stop = lf ? lf : end;
        if (line % 3 == 0) {
            QByteArrayView text(p, stop - p);
            if (text.endsWith('\r'))
                text.chop(1);
            sorted.names.push_back(before(text));
        }
        p = lf ? lf + 1 : end;
    }
    sorted.order = sortedOrder(sorted.names.size(),
                               [&](size_t i, QString &text) { Cp1250::decodeInto(sorted.names[i], text); });
    return sorted;
}

qsizetype open(const QString &path)
{
    return qsizetype(sortNames(path).order.size());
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
        file += Cp1250::decode(list.textView(row)).toUtf8() + "\r\n";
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
    for (const quint32 i : sortedOrder(composed))
        file += (QString::number(++number) + QStringLiteral(") ") + composed[size_t(i)]).toUtf8() + "\r\n";
    writeWhole(target, file);
    return number;
}

} // namespace Floors
