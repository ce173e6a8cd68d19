/*
 * Makes the eight-byte references to texts in one block, with lengths too big for a reference kept
 * in a table under the text's offset.
 */
#include "lists/PackedTexts.h"

#include <new>

PackedTexts::PackedTexts(QByteArray bytes) : m_bytes(std::move(bytes)) {}

PackedTexts::Ref PackedTexts::refer(qsizetype offset, qsizetype length, bool mark)
{
    // A negative offset, cast to unsigned, is huge and fails here too.
    if (quint64(offset) >= (quint64(1) << 40))
        throw std::bad_alloc();
    Ref ref{};
    ref.offset = quint64(offset);
    ref.mark = mark;
    // A length of exactly 8388607 also goes aside, since that value in the field marks a long
    // text.
    if (quint64(length) >= LongLength) {
        ref.length = LongLength;
        m_longLengths.insert(quint64(offset), length);
    } else {
        ref.length = quint64(length);
    }
    return ref;
}

PackedTexts::Ref PackedTexts::append(QByteArrayView text, bool mark)
{
    const qsizetype offset = m_bytes.size();
    m_bytes.append(text);
    return refer(offset, text.size(), mark);
}

void PackedTexts::shrinkTo(qsizetype size)
{
    m_bytes.truncate(size);
    m_bytes.squeeze();
}
