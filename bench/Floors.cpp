#include "bench/Floors.h"

#include "format/Cp1250.h"
#include "format/LowerCase.h"
#include "lists/Collation.h"
#include "lists/SortedListModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <numeric>
#include <QByteArrayMatcher>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <stdexcept>
#include <unicode/ucol.h>
#include <unicode/uiter.h>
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

// QSaveFile fills a temporary file and puts it in the target's place at commit, so a short write
// or a failed commit throws and leaves the old target as it was.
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

// The last Marker decides, so a text holding one itself stays whole: with M for Marker, "aMbM-1"
// gives aMb here and -1 from after. Without a Marker the whole line is text and after gives an
// empty view.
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
        // A first guess at the key's size, 36 bytes for 10 characters. If it is too small,
        // ucol_getSortKey returns the length it needs and the next pass uses that.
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
        // An offset, because keys may move in memory as it grows.
        keyStart[i] = start;
    }
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0);
    // ICU ends a sort key with a zero byte and puts none inside it, so strcmp compares whole keys.
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return std::strcmp(keys.constData() + keyStart[a], keys.constData() + keyStart[b]) < 0;
    });
    return order;
}

// The places of count UTF-8 texts in sorted order, equal texts keeping theirs: the first bytes of
// each text's ICU collation key beside its place in one block, sorted by them, and only texts whose
// first bytes agree and go on sorted among themselves by their whole keys. textAt(i) gives text i.
template <typename TextAt> std::vector<quint32> sortedOrderOfUtf8(size_t count, TextAt &&textAt)
{
    struct KeyStart {
        // Enough to tell apart almost every line of a catalogue, whose names differ early.
        std::array<uint8_t, 24> bytes;
        quint32 text;
    };
    std::vector<KeyStart> keyStarts(count);
    for (quint32 i = 0; i < count; ++i) {
        const QByteArrayView text = textAt(i);
        UCharIterator iterator;
        uiter_setUTF8(&iterator, text.data(), int32_t(text.size()));
        uint32_t state[2] = {0, 0};
        UErrorCode status = U_ZERO_ERROR;
        KeyStart &start = keyStarts[i];
        const int32_t length = ucol_nextSortKeyPart(Collation::collator(), &iterator, state,
                                                    start.bytes.data(), int32_t(start.bytes.size()), &status);
        if (U_FAILURE(status))
            throw std::runtime_error("floor cannot make a collation key");
        // No byte of a key is zero, so a short key padded with zeros sorts before the longer ones.
        std::fill(start.bytes.begin() + length, start.bytes.end(), 0);
        start.text = i;
    }
    std::sort(keyStarts.begin(), keyStarts.end(), [](const KeyStart &a, const KeyStart &b) {
        const int byKey = std::memcmp(a.bytes.data(), b.bytes.data(), a.bytes.size());
        return byKey < 0 || (byKey == 0 && a.text < b.text);
    });
    std::vector<quint32> order(count);
    for (size_t place = 0; place < count; ++place)
        order[place] = keyStarts[place].text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<quint32> alike;
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && keyStarts[last].bytes == keyStarts[first].bytes)
            ++last;
        // Bytes ending in zero hold the whole key, so those texts are equal and in order already.
        if (last - first > 1 && keyStarts[first].bytes.back() != 0) {
            alike.assign(order.begin() + qsizetype(first), order.begin() + qsizetype(last));
            const std::vector<quint32> among = sortedOrder(alike.size(), [&](size_t i, QString &text) {
                const QByteArrayView bytes = textAt(alike[i]);
                text.resize(bytes.size());
                text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.data());
            });
            for (size_t i = 0; i < among.size(); ++i)
                order[first + i] = alike[among[i]];
        }
        first = last;
    }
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

// Keeps only the start of the latest name line while walking, and cuts that one line at the end.
// The name is copied out because bytes dies with the call; an empty file gives an empty name.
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

// Only the file is lowered, so with lowerFirst the caller passes text already in lower case. The
// scan goes on behind each hit, so overlapping places count once: "aa" is found twice in "aaaa".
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
    const std::vector<quint32> order = sortedOrderOfUtf8(count, line);
    // Numbered in sorted order and written a piece at a time, so no second block the size of the file.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("floor cannot write its file");
    const auto writePiece = [&file](const QByteArray &piece) {
        if (file.write(piece) != piece.size())
            throw std::runtime_error("floor cannot write its file");
    };
    constexpr qsizetype PieceSize = qsizetype(1) << 20;
    QByteArray piece;
    piece.reserve(PieceSize);
    char number[24];
    for (size_t n = 0; n < count; ++n) {
        piece.append(number, std::to_chars(number, number + sizeof number, n + 1).ptr - number);
        piece += ") ";
        // The lines lie in file order, so each step jumps about their block: a line is asked for
        // eight steps before it is copied.
        if (n + 8 < count)
            __builtin_prefetch(lines.constData() + starts[order[n + 8]]);
        piece += line(order[n]);
        piece += "\r\n";
        if (piece.size() >= PieceSize) {
            writePiece(piece);
            piece.resize(0);
        }
    }
    writePiece(piece);
    if (!file.commit())
        throw std::runtime_error("floor cannot write its file");
    return qsizetype(count);
}

} // namespace Floors
