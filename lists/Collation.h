#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct UCollator;

// The order of every sorted list: the language LC_COLLATE names (CollationLocale), letter case
// ignored. ICU's collator is used directly, set as QCollator sets it for the same language, so that
// the keys of a whole list fit in one block.
namespace Collation
{

// ICU's collator of that order, for code that makes its own keys with it.
const UCollator *collator();
int compare(QStringView a, QStringView b);

// The collation keys of many texts end to end in one block of memory, each behind eight bytes the
// caller gives with it (what the text belongs to). A key takes a few times the memory of its text, so
// keys are made only to sort and dropped right after.
class SortKeys
{
public:
    // Room for this many texts of this many characters in all, so the block seldom grows.
    void reserve(qsizetype texts, qsizetype characters);
    void add(QStringView text, quint64 payload);
    qsizetype count() const { return qsizetype(m_keys.size()); }

    // Puts the keys in order; equal keys keep the order they were added in.
    void sort();
    // After sort(): visit(payload, equalsPrevious) for every key in order, where equalsPrevious
    // tells that the key equals the one before it.
    template <typename Visit> void forEachInOrder(Visit &&visit) const
    {
        const char *block = m_block.constData();
        const char *previous = nullptr;
        for (size_t place = 0; place < m_keys.size(); ++place) {
            // The keys lie in the order they were added, so each step jumps about the block.
            if (place + PrefetchDistance < m_keys.size())
                __builtin_prefetch(block + m_keys[place + PrefetchDistance] - sizeof(quint64));
            const char *key = block + m_keys[place];
            visit(payloadBefore(key), previous && sameKey(previous, key));
            previous = key;
        }
    }

private:
    static constexpr size_t PrefetchDistance = 8;
    static quint64 payloadBefore(const char *key);
    static bool sameKey(const char *a, const char *b);

    QByteArray m_block;
    // Where each key starts in the block.
    std::vector<qsizetype> m_keys;
};

} // namespace Collation
