#include "bench/Floors.h"

#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "lists/Collation.h"
#include "lists/SortedListModel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <QByteArrayMatcher>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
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

// The line at p without its line end, moving p past it; empty past the end.
QByteArrayView nextLine(const char *&p, const char *end)
{
    if (p >= end)
        return {};
    const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
    const char *stop = lf ? lf : end;
    const QByteArrayView line(p, ((stop > p && stop[-1] == '\r') ? stop - 1 : stop) - p);
    p = lf ? lf + 1 : end;
    return line;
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
    // Every line composed once, in UTF-8, end to end in one block; the file goes once they are.
    QByteArray lines;
    std::vector<qsizetype> starts;
    {
        const QByteArray bytes = readWhole(path);
        lines.reserve(bytes.size() * 3 / 2);
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        for (QByteArrayView name = nextLine(p, end); !name.isEmpty(); name = nextLine(p, end)) {
            const QByteArrayView first = nextLine(p, end);
            const QByteArrayView second = nextLine(p, end);
            starts.push_back(lines.size());
            Cp1250::appendUtf8(before(name), lines);
            lines += after(name) == "-1" ? " - tak" : " - nie";
            for (const QByteArrayView text : {before(first), after(first), before(second), after(second)}) {
                lines += " - ";
                Cp1250::appendUtf8(text, lines);
                lines += ';';
            }
        }
        starts.push_back(lines.size());
    }
    const size_t count = starts.size() - 1;
    const auto line = [&](size_t i) {
        return QByteArrayView(lines).sliced(starts[i], starts[i + 1] - starts[i]);
    };
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const std::vector<quint32> order = sortedOrder(count, [&](size_t i, QString &text) {
        const QByteArrayView bytes = line(i);
        text.resize(bytes.size());
        text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.data());
    });
    // Numbered in sorted order and written once.
    QByteArray file;
    file.reserve(lines.size() + qsizetype(count) * 12);
    char number[24];
    for (size_t n = 0; n < count; ++n) {
        file.append(number, std::to_chars(number, number + sizeof number, n + 1).ptr - number);
        file += ") ";
        file += line(order[n]);
        file += "\r\n";
    }
    writeWhole(target, file);
    return qsizetype(count);
}

} // namespace Floors
