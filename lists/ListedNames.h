#pragma once

#include "lists/PackedTexts.h"

#include <QByteArray>
#include <vector>

// The names a walk lists and their records' flags, gathered from the bytes of the file it walks.
// Each name moves down over bytes already walked, so at the end the names lie end to end at the
// front of the block that held the file and the rest of it goes back to the system: no name takes
// a block of memory of its own and the file is never copied.
class ListedNames
{
public:
    // bytes must not be shared, or the first move would copy them.
    explicit ListedNames(QByteArray bytes);

    // What the walk reads. A name's bytes, and those before them, may be written over once a later
    // name is added; the last name's line stays as it was.
    QByteArrayView bytes() const { return m_bytesView; }
    // Lists the name lying at start in bytes(); names come in the order of the file.
    void add(qsizetype start, qsizetype length);
    // The flag of the name added last; until it is set that entry is not ticked.
    void setLastFlag(bool checked);
    qsizetype count() const { return qsizetype(m_refs.size()); }

    // For the list that shows them: the names end to end, one reference each, and whether the last
    // flag was read. Call once, after the walk.
    struct Taken {
        PackedTexts texts;
        std::vector<PackedTexts::Ref> refs;
        bool lastFlagRead = true;
    };
    Taken take();

private:
    void movePending();

    PackedTexts m_texts;
    QByteArrayView m_bytesView;
    std::vector<PackedTexts::Ref> m_refs;
    qsizetype m_packedSize = 0;
    // The last name is moved only when the next comes, so its line can still be read.
    qsizetype m_pendingStart = 0;
    bool m_lastFlagRead = true;
};
