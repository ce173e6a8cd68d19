#include "format/CsvWriter.h"

#include "format/CategoryFile.h"
#include "format/Cp1250.h"

#include <cstring>

namespace
{

bool csvFieldNeedsQuotes(QByteArrayView field)
{
    for (const char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

// Writes the field's text as UTF-8 at out, quoted where it must be, and gives where it ended.
// There must be room for three bytes a byte and two quotes.
char *writeCsvField(QByteArrayView field, char *out)
{
    const bool quoted = csvFieldNeedsQuotes(field);
    if (quoted)
        *out++ = '"';
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            *out++ = c;
            if (c == '"')
                *out++ = '"';
        } else {
            const QByteArrayView utf8 = Cp1250::utf8Of(byte);
            std::memcpy(out, utf8.data(), size_t(utf8.size()));
            out += utf8.size();
        }
    }
    if (quoted)
        *out++ = '"';
    return out;
}

constexpr qsizetype kCsvMaxFieldGrowth = 3;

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
    const QByteArrayView name = record.name();
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    const QByteArrayView mark = checked ? QByteArrayView("tak") : QByteArrayView("nie");
    qsizetype room = name.size() * kCsvMaxFieldGrowth + mark.size() + 2 * 6 + 5 + 2;
    for (const QByteArrayView d : descriptions)
        room += d.size() * kCsvMaxFieldGrowth;

    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + room);
    char *out = writeCsvField(name, m_bytes.data() + start);
    *out++ = ',';
    std::memcpy(out, mark.data(), size_t(mark.size()));
    out += mark.size();
    for (const QByteArrayView d : descriptions) {
        *out++ = ',';
        out = writeCsvField(d, out);
    }
    *out++ = '\r';
    *out++ = '\n';
    m_bytes.truncate(out - m_bytes.constData());
}
