#pragma once

#include <QByteArray>
#include <QHash>

// Texts end to end in one block of bytes, each known by an eight-byte reference that also carries
// one mark (a list entry's check mark), so a list of a million names holds no block of memory per
// name. Texts are only ever added; their list drops them all at once.
class PackedTexts
{
public:
    struct Ref {
        quint64 offset : 40;
        quint64 length : 23;
        quint64 mark : 1;
    };
    static_assert(sizeof(Ref) == 8, "eight bytes per text");

    PackedTexts() = default;
    // Texts that already lie within bytes, to be named by refer(); more can be appended.
    explicit PackedTexts(QByteArray bytes);

    // Throws std::bad_alloc past what a reference reaches, as for memory running out.
    Ref refer(qsizetype offset, qsizetype length, bool mark = false);
    Ref append(QByteArrayView text, bool mark = false);
    QByteArrayView text(Ref ref) const
    {
        const qsizetype length = ref.length == LongLength ? m_longLengths.value(ref.offset) : ref.length;
        return QByteArrayView(m_bytes.constData() + ref.offset, length);
    }
    // A walk down a sorted list meets texts in file order, scattered over the block, so it waits on
    // memory at every step unless it asks for a text some steps before it reads it.
    void prefetch(Ref ref) const { __builtin_prefetch(m_bytes.constData() + ref.offset); }

    qsizetype size() const { return m_bytes.size(); }
    // Where refer()'s caller moves texts within the block; it must not be shared.
    char *data() { return m_bytes.data(); }
    // Drops the bytes from size on and gives their memory back.
    void shrinkTo(qsizetype size);

private:
    // A length field full of ones: the text is 8 MB or longer (a whole file on one line) and its
    // length is kept aside.
    static constexpr quint64 LongLength = (quint64(1) << 23) - 1;

    QByteArray m_bytes;
    QHash<quint64, qsizetype> m_longLengths;
};
