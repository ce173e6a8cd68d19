#include "format/CsvReader.h"

#include "format/Cp1250.h"
#include "format/CsvCheckMark.h"
#include "format/CsvDialect.h"
#include "format/CsvText.h"
#include "format/RecordFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

constexpr int kCsvColumns = 6;
constexpr int kCheckMarkColumn = 1;
// What a row adds to the bytes of its fields in the category file, at most: the markers, the flag,
// the line ends and a placeholder for each description.
constexpr qsizetype kCsvRowRoom = 16;

// What a byte of the file asks of the reader. A plain byte is copied as it is; the lead byte of a
// two-byte UTF-8 sequence, the commonest of Polish letters, is looked up in a table on the spot;
// anything else stops the run.
enum class CsvByteKind : uchar { Plain, TwoByteLead, Stop, Other };
using CsvByteKinds = std::array<CsvByteKind, 256>;

CsvByteKinds csvByteKinds(CsvDialect::Encoding encoding, std::initializer_list<char> stops)
{
    CsvByteKinds kinds;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80)
            kinds[size_t(byte)] = CsvByteKind::Plain;
        else if (encoding == CsvDialect::Encoding::Cp1250)
            kinds[size_t(byte)] = byte == uchar(Record::Marker) ? CsvByteKind::Other : CsvByteKind::Plain;
        else
            kinds[size_t(byte)] =
                byte >= 0xC2 && byte <= 0xDF ? CsvByteKind::TwoByteLead : CsvByteKind::Other;
    }
    for (const char stop : stops)
        kinds[uchar(stop)] = CsvByteKind::Stop;
    // Also the byte after the file's last: a NUL byte in a field is taken one by one.
    kinds[0] = CsvByteKind::Other;
    return kinds;
}

// One field read from the file and written in Windows-1250.
struct CsvFieldRead {
    // Whether it held any text, quotes and separators not counted.
    bool holdsText = false;
    bool unclosedQuote = false;
    // The first problem with its text, if any: kept plain, as every field of the file passes here.
    bool hasProblem = false;
    CsvProblem::Kind problem = CsvProblem::Kind::EmptyName;
    char32_t outsideCodePage = 0;

    void setProblem(CsvProblem::Kind kind, char32_t codePoint = 0)
    {
        if (hasProblem)
            return;
        hasProblem = true;
        problem = kind;
        outsideCodePage = codePoint;
    }
};

// Reads the file's rows field by field and writes each as a record of the category file, in one
// pass: the bytes of a field are written as they are read, and only a quote, a separator, a line
// end or a rare character takes more than a look into a table.
//
// The category file is written over the file's own bytes where they have been read, so a big file
// is not held twice: a row writes at most kCsvRowRoom bytes more than it reads, which the bytes
// saved before it (a header row, a byte order mark, two-byte letters that become one) leave room
// for. Once they leave too little, the rest goes to a block of its own.
class CsvCategoryReader
{
public:
    CsvCategoryReader(QByteArray csv, int problemsKept)
        : m_dialect(CsvDialect::of(csv)), m_csv(std::move(csv)), m_problemsKept(problemsKept),
          m_bytesOfCodePoints(Cp1250::bytesOfCodePoints()),
          m_unquotedKinds(csvByteKinds(m_dialect.encoding, {m_dialect.separator, '\r', '\n'})),
          m_quotedKinds(csvByteKinds(m_dialect.encoding, {'"', '\r', '\n'}))
    {
        char *data = m_csv.data();
        m_p = data + m_dialect.start;
        m_end = data + m_csv.size();
        m_out = data;
    }

    CsvCategory read()
    {
        for (qsizetype row = 1; !m_result.moreProblems && m_p < m_end; ++row) {
            if (!readRow(row))
                break;
        }
        QByteArray &written = m_inOwnBlock ? m_ownBlock : m_csv;
        written.truncate(m_result.problems.isEmpty() ? m_out - written.constData() : 0);
        m_result.fileBytes = std::move(written);
        return std::move(m_result);
    }

private:
    // What is known of the row being read.
    struct RowState {
        explicit RowState(std::vector<CsvProblem> &kept) : problems(kept) {}

        // Kept by the reader, so a row without problems allocates nothing.
        std::vector<CsvProblem> &problems;
        bool holdsText = false;
        bool ended = false;
        bool unclosedQuote = false;
        // The last field read: whether it held text, and where it stood in the file.
        bool fieldHeldText = false;
        QByteArrayView written;

        void add(CsvProblem::Kind kind, int column, const QString &text = {})
        {
            problems.push_back({kind, 0, column, text});
        }
    };

    // Makes room for the next row, which writes at most its own bytes and kCsvRowRoom.
    void ensureRoom()
    {
        const qsizetype gap = m_p - m_csv.constData();
        if (m_inOwnBlock && m_out == m_ownBlock.constData() && gap >= kCsvRowRoom) {
            // Nothing kept there yet, as after a header row: the file's own bytes have room again.
            m_inOwnBlock = false;
            m_ownBlock.clear();
            m_out = m_csv.data();
        }
        if (!m_inOwnBlock) {
            if (m_p - m_out >= kCsvRowRoom)
                return;
            const qsizetype used = m_out - m_csv.constData();
            m_ownBlock.resize(used + (m_end - m_p) + (m_end - m_p) / 4 + kCsvRowRoom);
            std::memcpy(m_ownBlock.data(), m_csv.constData(), size_t(used));
            m_out = m_ownBlock.data() + used;
            m_inOwnBlock = true;
            return;
        }
        const qsizetype used = m_out - m_ownBlock.constData();
        if (m_ownBlock.size() - used >= (m_end - m_p) + kCsvRowRoom)
            return;
        m_ownBlock.resize(used + (m_end - m_p) + kCsvRowRoom);
        m_ownBlock.resize(m_ownBlock.capacity());
        m_out = m_ownBlock.data() + used;
    }

    bool atStop(char byte) const { return byte == m_dialect.separator || byte == '\r' || byte == '\n'; }

    // Writes the character at p that the tables leave to a closer look, and moves both past it.
    void convertOther(const char *&p, char *&out, CsvFieldRead &field) const
    {
        const auto *at = reinterpret_cast<const uchar *>(p);
        int byte = *at;
        qsizetype length = 1;
        if (m_dialect.encoding == CsvDialect::Encoding::Utf8) {
            char32_t codePoint = 0;
            // A byte that starts no valid sequence is a Windows-1250 byte of itself.
            if (const int sequence =
                    CsvText::utf8SequenceAt(at, reinterpret_cast<const uchar *>(m_end), codePoint)) {
                length = sequence;
                byte = Cp1250::byteOfCodePoint(codePoint);
            }
            if (byte < 0)
                field.setProblem(CsvProblem::Kind::OutsideCodePage, codePoint);
        }
        if (byte == uchar(Record::Marker))
            field.setProblem(CsvProblem::Kind::ItemMarker);
        if (byte >= 0)
            *out++ = char(byte);
        p += length;
    }

    // Copies the bytes that need no more than a look into a table, until one that does. Works on
    // locals: a store through a char pointer may alias any member, which would be read again after
    // every byte. The NUL byte QByteArray keeps after the file's last byte stops it there.
    void copyText(const char *&p, char *&out, const CsvByteKinds &kinds) const
    {
        // A two-byte sequence holds a code point below 0x800, well inside the table.
        const qint16 *const twoByte = m_bytesOfCodePoints.data();
        for (;;) {
            const auto byte = uchar(*p);
            const CsvByteKind kind = kinds[byte];
            if (kind == CsvByteKind::Plain) {
                *out++ = char(byte);
                ++p;
                continue;
            }
            if (kind != CsvByteKind::TwoByteLead || !CsvText::isUtf8Continuation(uchar(p[1])))
                return;
            const int converted = twoByte[((byte & 0x1F) << 6) | (uchar(p[1]) & 0x3F)];
            if (converted < 0 || converted == uchar(Record::Marker))
                return;
            *out++ = char(converted);
            p += 2;
        }
    }

    void readUnquoted(const char *&p, char *&out, CsvFieldRead &field) const
    {
        const char *const start = p;
        for (;;) {
            copyText(p, out, m_unquotedKinds);
            if (p == m_end || atStop(*p))
                break;
            convertOther(p, out, field);
        }
        field.holdsText = field.holdsText || p > start;
    }

    // Text after the closing quote joins the field as it stands, as spreadsheets read it.
    void readQuoted(const char *&p, char *&out, CsvFieldRead &field) const
    {
        ++p;
        for (;;) {
            const char *const run = p;
            copyText(p, out, m_quotedKinds);
            field.holdsText = field.holdsText || p > run;
            if (p == m_end) {
                field.unclosedQuote = true;
                return;
            }
            const char byte = *p;
            if (byte == '"') {
                if (m_end - p < 2 || p[1] != '"') {
                    readUnquoted(++p, out, field);
                    return;
                }
                *out++ = '"';
                p += 2;
            } else if (byte == '\r' || byte == '\n') {
                field.setProblem(CsvProblem::Kind::LineEnd);
                *out++ = byte;
                ++p;
            } else {
                convertOther(p, out, field);
            }
            field.holdsText = true;
        }
    }

    CsvFieldRead readField()
    {
        CsvFieldRead field;
        const char *p = m_p;
        char *out = m_out;
        if (p < m_end && *p == '"')
            readQuoted(p, out, field);
        else
            readUnquoted(p, out, field);
        m_p = p;
        m_out = out;
        return field;
    }

    // Past the separator or line end after a field; true when the row ended there.
    bool rowEndsAfterField()
    {
        if (m_p == m_end)
            return true;
        const char byte = *m_p++;
        if (byte == m_dialect.separator)
            return false;
        if (byte == '\r' && m_p < m_end && *m_p == '\n')
            ++m_p;
        return true;
    }

    // Reads the row's next field, if it has one, at m_out; false when the row has no more.
    bool readNext(RowState &row, int column)
    {
        if (row.ended)
            return false;
        const char *const start = m_p;
        const CsvFieldRead field = readField();
        row.written = QByteArrayView(start, m_p - start);
        row.fieldHeldText = field.holdsText;
        row.holdsText = row.holdsText || field.holdsText;
        row.unclosedQuote = field.unclosedQuote;
        // A check mark is judged as a whole, and the spreadsheet's own columns not at all.
        if (field.hasProblem && column != kCheckMarkColumn && column < kCsvColumns) {
            const QString text = field.problem == CsvProblem::Kind::OutsideCodePage
                                     ? QString::fromUcs4(&field.outsideCodePage, 1)
                                     : QString();
            row.add(field.problem, column, text);
        }
        row.ended = row.unclosedQuote || rowEndsAfterField();
        return true;
    }

    void addProblem(CsvProblem problem)
    {
        if (m_result.problems.size() < m_problemsKept)
            m_result.problems.append(std::move(problem));
        else
            m_result.moreProblems = true;
    }

    // An empty row is refused once a row with text follows it; at the end of the file it is no row.
    void reportEmptyRowsBefore(qsizetype row)
    {
        for (qsizetype empty = m_firstEmptyRow; m_emptyRows > 0 && empty < row; ++empty, --m_emptyRows)
            addProblem({CsvProblem::Kind::EmptyRow, empty, 0, {}});
        m_emptyRows = 0;
    }

    void writeLineEnd()
    {
        *m_out++ = '\r';
        *m_out++ = '\n';
    }

    void writeFlag(bool checked)
    {
        const QByteArray &flag = checked ? Record::CheckedFlag : Record::UncheckedFlag;
        for (const char c : flag)
            *m_out++ = c;
    }

    // False when the file ends in an unclosed quote, which ends the reading.
    bool readRow(qsizetype number)
    {
        ensureRoom();
        char *const rowStart = m_out;
        m_rowProblems.clear();
        RowState row(m_rowProblems);

        readNext(row, 0);
        const bool nameEmpty = !row.fieldHeldText;
        *m_out++ = Record::Marker;

        char *const checkStart = m_out;
        const bool checkMarkRead = readNext(row, kCheckMarkColumn);
        const bool checkMarkEmpty = !checkMarkRead || !row.fieldHeldText;
        const std::optional<bool> checked =
            CsvCheckMark::read(QByteArrayView(checkStart, m_out - checkStart));
        // Taken now: the bytes it was read from may be written over by the rest of the row.
        const QString refusedCheckMark =
            checked ? QString()
                    : CsvText::shown(checkMarkRead ? row.written : QByteArrayView(), m_dialect.encoding);
        m_out = checkStart;
        writeFlag(checked.value_or(false));
        writeLineEnd();

        for (int column = 2; column < kCsvColumns; ++column) {
            char *const start = m_out;
            readNext(row, column);
            // Stored as the program's own writers store it: an empty description as one space.
            if (m_out == start)
                *m_out++ = Record::Placeholder;
            if (column % 2 == 0)
                *m_out++ = Record::Marker;
            else
                writeLineEnd();
        }
        // Columns past the last are the spreadsheet's own.
        for (char *const start = m_out; readNext(row, kCsvColumns);)
            m_out = start;

        if (row.unclosedQuote) {
            reportEmptyRowsBefore(number);
            addProblem({CsvProblem::Kind::UnclosedQuote, number, 0, {}});
            return false;
        }
        if (!row.holdsText) {
            m_out = rowStart;
            if (m_emptyRows++ == 0)
                m_firstEmptyRow = number;
            return true;
        }
        if (number == 1 && !checked && !checkMarkEmpty) {
            m_out = rowStart;
            return true;
        }
        reportEmptyRowsBefore(number);
        if (nameEmpty)
            row.add(CsvProblem::Kind::EmptyName, 0);
        if (!checked)
            row.add(CsvProblem::Kind::UnknownCheckMark, kCheckMarkColumn, refusedCheckMark);
        if (m_rowProblems.empty() && m_result.problems.isEmpty()) {
            ++m_result.records;
            return true;
        }
        std::stable_sort(m_rowProblems.begin(), m_rowProblems.end(),
                         [](const CsvProblem &a, const CsvProblem &b) { return a.column < b.column; });
        for (CsvProblem &problem : m_rowProblems) {
            problem.row = number;
            addProblem(std::move(problem));
        }
        // Once a row is refused nothing is to be saved, so nothing more is kept.
        m_out = m_inOwnBlock ? m_ownBlock.data() : m_csv.data();
        return true;
    }

    const CsvDialect m_dialect;
    QByteArray m_csv;
    // Where the category file goes while the file's own bytes leave too little room for it.
    QByteArray m_ownBlock;
    bool m_inOwnBlock = false;
    const char *m_p = nullptr;
    const char *m_end = nullptr;
    char *m_out = nullptr;
    const int m_problemsKept;
    const std::array<qint16, Cp1250::CodePointsBelow> &m_bytesOfCodePoints;
    const CsvByteKinds m_unquotedKinds;
    const CsvByteKinds m_quotedKinds;
    CsvCategory m_result;
    std::vector<CsvProblem> m_rowProblems;
    qsizetype m_emptyRows = 0;
    qsizetype m_firstEmptyRow = 0;
};

} // namespace

namespace CsvReader
{

CsvCategory read(QByteArray csv, int problemsKept)
{
    return CsvCategoryReader(std::move(csv), problemsKept).read();
}

} // namespace CsvReader
