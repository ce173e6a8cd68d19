#include "lists/ListedNames.h"

#include <cstring>

ListedNames::ListedNames(QByteArray bytes) : m_texts(std::move(bytes))
{
    // Detaches now, while nothing points into the bytes yet.
    m_bytesView = QByteArrayView(m_texts.data(), m_texts.size());
}

void ListedNames::movePending()
{
    if (m_refs.empty())
        return;
    const PackedTexts::Ref last = m_refs.back();
    const qsizetype length = m_texts.text(last).size();
    // Names come in file order, so where a name goes never lies past where it was.
    if (qsizetype(last.offset) != m_pendingStart)
        std::memmove(m_texts.data() + last.offset, m_texts.data() + m_pendingStart, size_t(length));
}

void ListedNames::add(qsizetype start, qsizetype length)
{
    movePending();
    m_refs.push_back(m_texts.refer(m_packedSize, length));
    m_packedSize += length;
    m_pendingStart = start;
    m_lastFlagRead = false;
}

void ListedNames::setLastFlag(bool checked)
{
    m_refs.back().mark = checked;
    m_lastFlagRead = true;
}

ListedNames::Taken ListedNames::take()
{
    movePending();
    m_texts.shrinkTo(m_packedSize);
    Taken taken{std::move(m_texts), std::move(m_refs), m_lastFlagRead};
    m_texts = PackedTexts();
    m_refs.clear();
    m_packedSize = 0;
    m_bytesView = {};
    return taken;
}
