#pragma once

#include "export/ExportedText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class CategoryFile;
struct ExportOptions;

// The lines of the formatted export, one for each record the walk reads, in file order: in UTF-8,
// end to end in one block, each followed by its CR LF, so a million lines take no block of memory
// each and go to the file as they lie.
class FormattedLines
{
public:
    // Throws std::bad_alloc past what a line's number reaches, as for memory running out.
    FormattedLines(const CategoryFile &file, const ExportOptions &options);

    quint32 count() const { return quint32(m_starts.size() - 1); }
    // The line as it is sorted: without its CR LF.
    QByteArrayView text(quint32 line) const
    {
        return QByteArrayView(m_block).sliced(m_starts[line],
                                              m_starts[line + 1] - m_starts[line] - ExportedLineEndSize);
    }
    // The line as it is written.
    QByteArrayView withLineEnd(quint32 line) const
    {
        return QByteArrayView(m_block).sliced(m_starts[line], m_starts[line + 1] - m_starts[line]);
    }

private:
    QByteArray m_block;
    // Where each line starts in the block, and where the block ends.
    std::vector<qsizetype> m_starts;
};
