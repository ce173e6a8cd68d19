/*
 * Orders text by ICU's rules for the environment's locale, either pair by pair or through sort
 * keys made once per text. The keys lie back to back in one block, each right after its 8-byte
 * payload, and a list of offsets tells where each key starts. Sorting moves only the offsets and
 * compares keys as plain bytes. Both ways use the same per-thread collator.
 */
#include "lists/Collation.h"

#include "lists/CollationLocale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <QLocale>
#include <unicode/ucol.h>

namespace Collation
{

namespace
{

struct CloseCollator {
    void operator()(UCollator *collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CloseCollator>;

CollatorHandle openCollator(const QByteArray &name)
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // What QCollator sets for a case-insensitive order: normalised text, letter case ignored,
    // numbers as their characters, punctuation taking part.
    const std::pair<UColAttribute, UColAttributeValue> attributes[] = {
        {UCOL_NORMALIZATION_MODE, UCOL_ON},
        {UCOL_STRENGTH, UCOL_SECONDARY},
        {UCOL_NUMERIC_COLLATION, UCOL_OFF},
        {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
    };
    // ICU calls do nothing once status holds a failure, so one check after the loop covers every
    // attribute.
    for (const auto &[attribute, value] : attributes)
        ucol_setAttribute(collator.get(), attribute, value, &status);
    if (U_FAILURE(status))
        return nullptr;
    return collator;
}

} // namespace

const UCollator *collator()
{
    // Opened on a thread's first call and closed when that thread ends, so the pointer must not
    // outlive it.
    thread_local const CollatorHandle instance = [] {
        const QLocale locale = CollationLocale::fromEnvironment();
        CollatorHandle c = openCollator(locale.bcp47Name().replace(u'-', u'_').toLatin1());
        // ICU's root order still sorts every language's letters sensibly.
        if (!c)
            c = openCollator(QByteArray());
        if (!c)
            qFatal("ICU has no collation data");
        return c;
    }();
    return instance.get();
}

namespace
{

const UChar *units(QStringView text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

int32_t unitCount(QStringView text)
{
    return int32_t(std::min<qsizetype>(text.size(), INT32_MAX));
}

} // namespace

int compare(QStringView a, QStringView b)
{
    return ucol_strcoll(collator(), units(a), unitCount(a), units(b), unitCount(b));
}

void SortKeys::reserve(qsizetype texts, qsizetype characters)
{
    m_keys.reserve(size_t(texts));
    // A key of a plain Latin or Polish text is about as long as the text, plus its levels' ends.
    m_block.reserve(characters + texts * qsizetype(sizeof(quint64) + 8));
}

void SortKeys::add(QStringView text, quint64 payload)
{
    const qsizetype start = m_block.size() + qsizetype(sizeof payload);
    // A first guess: 5 characters get 26 bytes. When the key needs more, ucol_getSortKey still
    // returns the full length, ending zero included, so a key of 30 bytes fits on the second pass.
    qsizetype room = 2 * text.size() + 16;
    for (;;) {
        m_block.resize(start + room);
        const int32_t length = ucol_getSortKey(collator(), units(text), unitCount(text),
                                               reinterpret_cast<uint8_t *>(m_block.data() + start),
                                               int32_t(std::min<qsizetype>(room, INT32_MAX)));
        if (length <= room) {
            m_block.resize(start + length);
            break;
        }
        room = length;
    }
    std::memcpy(m_block.data() + start - sizeof payload, &payload, sizeof payload);
    // An offset, not a pointer, since growing the block may move it.
    m_keys.push_back(start);
}

void SortKeys::sort()
{
    const char *block = m_block.constData();
    // A key holds no zero byte before its end, so strcmp sees all of it. Texts with equal keys
    // stay in the order they were added.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [block](qsizetype a, qsizetype b) { return std::strcmp(block + a, block + b) < 0; });
}

quint64 SortKeys::payloadBefore(const char *key)
{
    quint64 payload;
    // Copied bytewise, as keys of any length leave the payload unaligned.
    std::memcpy(&payload, key - sizeof payload, sizeof payload);
    return payload;
}

bool SortKeys::sameKey(const char *a, const char *b)
{
    // Texts differing only in letter case share a key at secondary strength.
    return std::strcmp(a, b) == 0;
}

} // namespace Collation
