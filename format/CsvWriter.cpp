#include "format/CsvWriter.h"

#include "format/CategoryFile.h"
#include "format/Cp1250.h"

#include <array>
#include <cstring>

namespace
{

// What each byte of a stored text becomes in the file: its character in UTF-8, one to three bytes,
// and a quote doubled, which only a quoted field holds. Every byte is written the same way, four
// bytes copied and the length added, so runs of Polish letters cost what ASCII does.
struct CsvBytesOfByte {
    char bytes[4];
    quint8 size;
    // A comma, a quote, CR or LF: the field is quoted.
    bool needsQuotes;
};

const std::array<CsvBytesOfByte, 256> &csvBytesOfBytes()
{
    static const std::array<CsvBytesOfByte, 256> table = [] {
        std::array<CsvBytesOfByte, 256> t{};
        for (int byte = 0; byte < 256; ++byte) {
            const QByteArrayView utf8 = Cp1250::utf8Of(uchar(byte));
            CsvBytesOfByte &entry = t[size_t(byte)];
            std::memcpy(entry.bytes, utf8.data(), size_t(utf8.size()));
            entry.size = quint8(utf8.size());
            entry.needsQuotes = byte == ',' || byte == '"' || byte == '\r' || byte == '\n';
        }
        t['"'] = {{'"', '"'}, 2, true};
        return t;
    }();
    return table;
}

// What a byte can become at most: three bytes of UTF-8, or a doubled quote; and what the copy of
// four bytes at a time may write past the last.
constexpr qsizetype kCsvMaxFieldGrowth = 3;
constexpr qsizetype kCsvCopySlack = 4;

// Writes the field's text as UTF-8 at out, quoted where it must be, and gives where it ended.
char *writeCsvField(QByteArrayView field, char *out, const std::array<CsvBytesOfByte, 256> &table)
{
    char *const start = out;
    bool needsQuotes = false;
    for (const char c : field) {
        const CsvBytesOfByte &entry = table[uchar(c)];
        std::memcpy(out, entry.bytes, sizeof entry.bytes);
        out += entry.size;
        needsQuotes = needsQuotes || entry.needsQuotes;
    }
    // Rare enough to be mended afterwards rather than looked for first.
    if (needsQuotes) {
        std::memmove(start + 1, start, size_t(out - start));
        *start = '"';
        *++out = '"';
        ++out;
    }
    return out;
}

} // namespace

const QByteArray &CsvWriter::byteOrderMark()
{
    static const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    return mark;
}

const QByteArray &CsvWriter::headerRow()
{
    static const QByteArray row = QByteArrayLiteral("Nazwa,Zaznaczona,Opis 1,Opis 2,Opis 3,Opis 4\r\n");
    return row;
}

CsvWriter::CsvWriter()
{
    m_bytes = byteOrderMark() + headerRow();
}

void CsvWriter::reserve(qsizetype bytes)
{
    m_bytes.reserve(bytes);
}

void CsvWriter::addRecord(const CategoryRecord &record, bool checked)
{
    const std::array<CsvBytesOfByte, 256> &table = csvBytesOfBytes();
    const QByteArrayView name = record.name();
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    const QByteArrayView mark = checked ? QByteArrayView("tak") : QByteArrayView("nie");
    qsizetype room = name.size() * kCsvMaxFieldGrowth + mark.size() + 2 * 5 + 5 + 2 + kCsvCopySlack;
    for (const QByteArrayView d : descriptions)
        room += d.size() * kCsvMaxFieldGrowth;

    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + room);
    char *out = writeCsvField(name, m_bytes.data() + start, table);
    *out++ = ',';
    std::memcpy(out, mark.data(), size_t(mark.size()));
    out += mark.size();
    for (const QByteArrayView d : descriptions) {
        *out++ = ',';
        out = writeCsvField(d, out, table);
    }
    *out++ = '\r';
    *out++ = '\n';
    m_bytes.truncate(out - m_bytes.constData());
}
