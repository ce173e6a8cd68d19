#include "format/CsvReader.h"

#include "format/Cp1250.h"
#include "format/CsvCheckMark.h"
#include "format/CsvDialect.h"
#include "format/RecordFormat.h"

#include <array>
#include <cstring>
#include <optional>

namespace
{

constexpr int kCsvColumns = 6;
constexpr int kCheckMarkColumn = 1;

// The fields of one row after another, as views into the file where a field lies whole there, or
// into a buffer of the field's own where its text had to be put together.
class CsvRows
{
public:
    CsvRows(QByteArrayView bytes, char separator)
        : m_p(bytes.data()), m_end(bytes.data() + bytes.size()), m_separator(separator)
    {
        m_stops.fill(false);
        m_stops[uchar(separator)] = m_stops['\r'] = m_stops['\n'] = true;
    }

    // Reads the next row; false past the last one.
    bool next()
    {
        if (m_p >= m_end)
            return false;
        m_fields.fill({});
        m_count = 0;
        m_unclosedQuote = false;
        for (;;) {
            QByteArrayView field;
            m_p = readField(m_p, field, m_count < kCsvColumns ? m_scratch[size_t(m_count)] : m_extraScratch);
            if (m_count < kCsvColumns)
                m_fields[size_t(m_count)] = field;
            ++m_count;
            if (m_unclosedQuote || m_p == m_end)
                return true;
            const char c = *m_p++;
            if (c == m_separator)
                continue;
            if (c == '\r' && m_p < m_end && *m_p == '\n')
                ++m_p;
            return true;
        }
    }

    const std::array<QByteArrayView, kCsvColumns> &fields() const { return m_fields; }
    bool unclosedQuote() const { return m_unclosedQuote; }

    bool holdsText() const
    {
        for (const QByteArrayView field : m_fields) {
            if (!field.isEmpty())
                return true;
        }
        return false;
    }

private:
    // The field's text is its pieces end to end: one piece is a view into the file, more are copied.
    struct Pieces {
        QByteArrayView &field;
        QByteArray &scratch;
        int count = 0;

        void add(QByteArrayView piece)
        {
            if (count++ == 0) {
                field = piece;
                return;
            }
            if (count == 2) {
                // Kept from one field to the next, so a file of quoted fields allocates once.
                scratch.truncate(0);
                scratch.append(field);
            }
            scratch.append(piece);
            field = scratch;
        }
    };

    const char *unquotedEnd(const char *p) const
    {
        while (p < m_end && !m_stops[uchar(*p)])
            ++p;
        return p;
    }

    const char *readField(const char *p, QByteArrayView &field, QByteArray &scratch)
    {
        if (p == m_end || *p != '"') {
            const char *end = unquotedEnd(p);
            field = QByteArrayView(p, end - p);
            return end;
        }
        Pieces pieces{field, scratch};
        const char *start = ++p;
        for (;;) {
            const auto *quote = static_cast<const char *>(std::memchr(start, '"', size_t(m_end - start)));
            if (!quote) {
                m_unclosedQuote = true;
                return m_end;
            }
            if (quote + 1 < m_end && quote[1] == '"') {
                pieces.add(QByteArrayView(start, quote + 1 - start));
                start = quote + 2;
                continue;
            }
            pieces.add(QByteArrayView(start, quote - start));
            p = quote + 1;
            break;
        }
        const char *end = unquotedEnd(p);
        if (end > p)
            pieces.add(QByteArrayView(p, end - p));
        return end;
    }

    const char *m_p;
    const char *m_end;
    char m_separator;
    std::array<bool, 256> m_stops;
    std::array<QByteArrayView, kCsvColumns> m_fields;
    int m_count = 0;
    bool m_unclosedQuote = false;
    std::array<QByteArray, kCsvColumns> m_scratch;
    QByteArray m_extraScratch;
};

bool isUtf8Continuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p, its code point in codePoint; 0 where p holds none.
int utf8SequenceAt(const uchar *p, const uchar *end, char32_t &codePoint)
{
    const uchar lead = *p;
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isUtf8Continuation(p[i]))
            return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < least || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

struct FieldProblem {
    CsvProblem::Kind kind;
    QString text;
};

// Writes the field in Windows-1250 at out, which has room for as many bytes as the field has, and
// moves out past them. A byte that starts no valid UTF-8 sequence is a Windows-1250 byte of itself.
std::optional<FieldProblem> convertCsvField(QByteArrayView field, CsvDialect::Encoding encoding, char *&out)
{
    const auto *p = reinterpret_cast<const uchar *>(field.data());
    const uchar *end = p + field.size();
    const bool utf8 = encoding == CsvDialect::Encoding::Utf8;
    while (p < end) {
        int byte = *p;
        int length = 1;
        if (utf8 && byte >= 0x80) {
            char32_t codePoint = 0;
            length = utf8SequenceAt(p, end, codePoint);
            if (length == 0) {
                length = 1;
            } else {
                byte = Cp1250::byteOfCodePoint(codePoint);
                if (byte < 0)
                    return FieldProblem{CsvProblem::Kind::OutsideCodePage, QString::fromUcs4(&codePoint, 1)};
            }
        }
        if (byte == '\r' || byte == '\n')
            return FieldProblem{CsvProblem::Kind::LineEnd, {}};
        if (byte == uchar(Record::Marker))
            return FieldProblem{CsvProblem::Kind::ItemMarker, {}};
        *out++ = char(byte);
        p += length;
    }
    return std::nullopt;
}

// The field's text as the person typed it, for a message.
QString csvFieldText(QByteArrayView field, CsvDialect::Encoding encoding)
{
    if (encoding == CsvDialect::Encoding::Cp1250)
        return Cp1250::decode(field);
    QString text;
    const auto *p = reinterpret_cast<const uchar *>(field.data());
    const uchar *end = p + field.size();
    while (p < end) {
        char32_t codePoint = 0;
        const int length = *p < 0x80 ? 0 : utf8SequenceAt(p, end, codePoint);
        if (length == 0) {
            text.append(Cp1250::decodeByte(*p++));
            continue;
        }
        text.append(QString::fromUcs4(&codePoint, 1));
        p += length;
    }
    return text;
}

class CsvCategoryReader
{
public:
    CsvCategoryReader(QByteArrayView csv, int problemsKept)
        : m_dialect(CsvDialect::of(csv)), m_rows(csv.sliced(m_dialect.start), m_dialect.separator),
          m_problemsKept(problemsKept)
    {
        m_result.fileBytes.reserve(csv.size() + csv.size() / 4);
    }

    CsvCategory read()
    {
        for (qsizetype row = 1; !m_result.moreProblems && m_rows.next(); ++row) {
            if (m_rows.unclosedQuote()) {
                reportEmptyRowsBefore(row);
                addProblem({CsvProblem::Kind::UnclosedQuote, row, 0, {}});
                break;
            }
            if (!m_rows.holdsText()) {
                if (m_emptyRows++ == 0)
                    m_firstEmptyRow = row;
                continue;
            }
            reportEmptyRowsBefore(row);
            readRow(row);
        }
        if (!m_result.problems.isEmpty())
            m_result.fileBytes.clear();
        return std::move(m_result);
    }

private:
    // An empty row is refused once a row with text follows it; at the end of the file it is no row.
    void reportEmptyRowsBefore(qsizetype row)
    {
        for (qsizetype empty = m_firstEmptyRow; m_emptyRows > 0 && empty < row; ++empty, --m_emptyRows)
            addProblem({CsvProblem::Kind::EmptyRow, empty, 0, {}});
        m_emptyRows = 0;
    }

    void addProblem(CsvProblem problem)
    {
        if (m_result.problems.size() < m_problemsKept)
            m_result.problems.append(std::move(problem));
        else
            m_result.moreProblems = true;
    }

    bool addFieldProblem(const std::optional<FieldProblem> &problem, qsizetype row, int column)
    {
        if (!problem)
            return false;
        addProblem({problem->kind, row, column, problem->text});
        return true;
    }

    std::optional<bool> readCheckMark(QByteArrayView field)
    {
        m_checkMark.resize(field.size());
        char *out = m_checkMark.data();
        if (convertCsvField(field, m_dialect.encoding, out))
            return std::nullopt;
        return CsvCheckMark::read(QByteArrayView(m_checkMark.constData(), out - m_checkMark.constData()));
    }

    void readRow(qsizetype row)
    {
        const std::array<QByteArrayView, kCsvColumns> &fields = m_rows.fields();
        const std::optional<bool> checked = readCheckMark(fields[kCheckMarkColumn]);
        if (row == 1 && !fields[kCheckMarkColumn].isEmpty() && !checked)
            return;

        QByteArray &file = m_result.fileBytes;
        const qsizetype start = file.size();
        qsizetype room = 16;
        for (const QByteArrayView field : fields)
            room += field.size();
        file.resize(start + room);
        char *out = file.data() + start;
        bool refused = false;
        const auto convert = [&](int column) {
            const QByteArrayView field = fields[size_t(column)];
            refused =
                addFieldProblem(convertCsvField(field, m_dialect.encoding, out), row, column) || refused;
        };
        const auto lineEnd = [&] {
            *out++ = '\r';
            *out++ = '\n';
        };
        // Every description is stored as a writer of the program stores it: an empty one as one space.
        const auto description = [&](int column) {
            if (fields[size_t(column)].isEmpty())
                *out++ = Record::Placeholder;
            else
                convert(column);
        };

        if (fields[0].isEmpty()) {
            addProblem({CsvProblem::Kind::EmptyName, row, 0, {}});
            refused = true;
        }
        convert(0);
        if (!checked) {
            addProblem({CsvProblem::Kind::UnknownCheckMark, row, kCheckMarkColumn,
                        csvFieldText(fields[kCheckMarkColumn], m_dialect.encoding)});
            refused = true;
        }
        *out++ = Record::Marker;
        const QByteArray &flag = Record::writeFlag(checked.value_or(false));
        std::memcpy(out, flag.constData(), size_t(flag.size()));
        out += flag.size();
        lineEnd();
        description(2);
        *out++ = Record::Marker;
        description(3);
        lineEnd();
        description(4);
        *out++ = Record::Marker;
        description(5);
        lineEnd();

        // Once a row is refused nothing is to be saved, so nothing more is kept.
        if (refused || !m_result.problems.isEmpty()) {
            file.truncate(0);
            return;
        }
        file.truncate(out - file.constData());
        ++m_result.records;
    }

    CsvDialect m_dialect;
    CsvRows m_rows;
    int m_problemsKept;
    CsvCategory m_result;
    QByteArray m_checkMark;
    qsizetype m_emptyRows = 0;
    qsizetype m_firstEmptyRow = 0;
};

} // namespace

namespace CsvReader
{

CsvCategory read(QByteArrayView csv, int problemsKept)
{
    return CsvCategoryReader(csv, problemsKept).read();
}

} // namespace CsvReader
