/*
 * Builds the exported lines of a category file as one UTF-8 block, with a table of the offset at
 * which each line starts. The constructor converts the options' texts to UTF-8 once, reserves room
 * for the block, then walks the records and lets appendLine add each one at the block's end. An
 * offset is noted just before its line is appended, which is what lets the header's accessors cut
 * a line out by its number.
 */
#include "export/FormattedLines.h"

#include "export/ExportedText.h"
#include "export/FormattedExport.h"
#include "format/CategoryFile.h"
#include "format/Cp1250.h"
#include "format/RecordFormat.h"

#include <array>
#include <limits>
#include <new>

namespace
{

// The options' texts in UTF-8, as each line is given them.
struct OptionTexts {
    bool checkState;
    // The check-state separator with the word for each state.
    QByteArray checked;
    QByteArray unchecked;
    struct Description {
        bool chosen;
        QByteArray left;
        QByteArray right;
    };
    std::array<Description, 4> descriptions;

    explicit OptionTexts(const ExportOptions &options)
        : checkState(options.checkState), checked((options.checkSeparator + options.checkedText).toUtf8()),
          unchecked((options.checkSeparator + options.uncheckedText).toUtf8())
    {
        for (size_t i = 0; i < descriptions.size(); ++i) {
            const ExportOptions::Description &d = options.descriptions[i];
            descriptions[i] = {d.chosen, d.left.toUtf8(), d.right.toUtf8()};
        }
    }

    // What every line holds besides the record's own texts.
    qsizetype addedSize() const
    {
        // A line holds one of the two state texts, so the longer one covers either case.
        qsizetype size = checkState ? std::max(checked.size(), unchecked.size()) : 0;
        for (const Description &d : descriptions)
            size += d.chosen ? d.left.size() + d.right.size() : 0;
        return size + ExportedLineEndSize;
    }
};

void appendLine(QByteArray &block, const CategoryRecord &record, const OptionTexts &options)
{
    Cp1250::appendUtf8(record.name(), block);
    // A flag other than CheckedFlag, an empty one included, gets the unchecked text.
    if (options.checkState)
        block += record.flag() == Record::CheckedFlag ? options.checked : options.unchecked;
    const std::array<QByteArrayView, 4> descriptions = record.descriptions();
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const OptionTexts::Description &d = options.descriptions[i];
        if (!d.chosen)
            continue;
        // Both separators of a chosen description are written even when the description itself is
        // empty.
        block += d.left;
        Cp1250::appendUtf8(descriptions[i], block);
        block += d.right;
    }
    block += ExportedLineEnd;
}

} // namespace

FormattedLines::FormattedLines(const CategoryFile &file, const ExportOptions &options)
{
    // count() narrows to quint32, so more lines than that type reaches would wrap unnoticed.
    if (file.recordCount() >= qsizetype(std::numeric_limits<quint32>::max()))
        throw std::bad_alloc();
    const OptionTexts texts(options);
    // What the lines take when the walked text is all ASCII; letters beyond it grow the block.
    m_block.reserve(file.walkEnd() + file.recordCount() * texts.addedSize());
    m_starts.reserve(size_t(file.recordCount()) + 1);
    for (const CategoryRecord &record : file) {
        m_starts.push_back(m_block.size());
        appendLine(m_block, record, texts);
    }
    // This closing offset gives the last line its end; with no records it is the only entry and
    // count() is 0.
    m_starts.push_back(m_block.size());
}
