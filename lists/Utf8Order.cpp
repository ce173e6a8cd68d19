#include "lists/Utf8Order.h"

#include "lists/Collation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <numeric>
#include <QString>
#include <QStringDecoder>
#include <unicode/ucol.h>
#include <unicode/uiter.h>

namespace
{

// Bytes of key made at a time: enough to tell most lines of a catalogue apart in one go.
constexpr int32_t KeyPieceSize = 32;
// ICU walks a text from its start again for each further piece, so texts still alike after this
// many pieces have their whole keys made instead.
constexpr int PiecesBeforeWholeKeys = 4;

// One piece of each text's key in one block, where every text's next piece takes the place of its
// last one.
class KeyPieces
{
public:
    KeyPieces(quint32 count, const std::function<QByteArrayView(quint32)> &textAt)
        : m_textAt(textAt), m_collator(Collation::collator()), m_pieces(size_t(count) * KeyPieceSize),
          m_states(count)
    {
    }

    void makeNext(quint32 text)
    {
        const QByteArrayView bytes = m_textAt(text);
        UCharIterator iterator;
        uiter_setUTF8(&iterator, bytes.data(), int32_t(std::min<qsizetype>(bytes.size(), INT32_MAX)));
        UErrorCode status = U_ZERO_ERROR;
        uint8_t *piece = pieceOf(text);
        const int32_t length =
            ucol_nextSortKeyPart(m_collator, &iterator, m_states[text].data(), piece, KeyPieceSize, &status);
        // With a whole text and room for the piece, ICU fails only for want of memory.
        if (U_FAILURE(status))
            throw std::bad_alloc();
        // No byte of a key is zero, so a piece padded with zeros sorts before any longer key's.
        std::memset(piece + length, 0, size_t(KeyPieceSize - length));
    }
    bool less(quint32 a, quint32 b) const { return std::memcmp(pieceOf(a), pieceOf(b), KeyPieceSize) < 0; }
    bool same(quint32 a, quint32 b) const { return std::memcmp(pieceOf(a), pieceOf(b), KeyPieceSize) == 0; }
    // Whether the text's key ends within its last piece, so that texts with the same piece are equal.
    bool endsHere(quint32 text) const { return pieceOf(text)[KeyPieceSize - 1] == 0; }

private:
    uint8_t *pieceOf(quint32 text) { return m_pieces.data() + size_t(text) * KeyPieceSize; }
    const uint8_t *pieceOf(quint32 text) const { return m_pieces.data() + size_t(text) * KeyPieceSize; }

    const std::function<QByteArrayView(quint32)> &m_textAt;
    const UCollator *m_collator;
    std::vector<uint8_t> m_pieces;
    // Where ICU stopped in each key.
    std::vector<std::array<uint32_t, 2>> m_states;
};

// Places first to last of order, whose texts' keys agree on their first depth pieces.
struct AlikeTexts {
    size_t first;
    size_t last;
    int depth;
};

void sortByWholeKeys(std::vector<quint32> &order, const AlikeTexts &alike,
                     const std::function<QByteArrayView(quint32)> &textAt)
{
    Collation::SortKeys keys;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text;
    for (size_t place = alike.first; place < alike.last; ++place) {
        const QByteArrayView bytes = textAt(order[place]);
        text.resize(bytes.size());
        text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.data());
        keys.add(text, order[place]);
    }
    keys.sort();
    size_t place = alike.first;
    keys.forEachInOrder([&](quint64 text, bool) { order[place++] = quint32(text); });
}

} // namespace

namespace Collation
{

std::vector<quint32> stableOrderOfUtf8(quint32 count, const std::function<QByteArrayView(quint32)> &textAt)
{
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), quint32(0));
    // A lone text is in order already.
    if (count <= 1)
        return order;
    KeyPieces keys(count, textAt);
    std::vector<AlikeTexts> alike{{0, count, 0}};
    while (!alike.empty()) {
        const AlikeTexts texts = alike.back();
        alike.pop_back();
        if (texts.depth == PiecesBeforeWholeKeys) {
            sortByWholeKeys(order, texts, textAt);
            continue;
        }
        for (size_t place = texts.first; place < texts.last; ++place)
            keys.makeNext(order[place]);
        // Stable, so texts whose keys are equal keep the order they came in, which is theirs.
        std::stable_sort(order.begin() + qsizetype(texts.first), order.begin() + qsizetype(texts.last),
                         [&keys](quint32 a, quint32 b) { return keys.less(a, b); });
        for (size_t run = texts.first; run < texts.last;) {
            size_t end = run + 1;
            while (end < texts.last && keys.same(order[run], order[end]))
                ++end;
            if (end - run > 1 && !keys.endsHere(order[run]))
                alike.push_back({run, end, texts.depth + 1});
            run = end;
        }
    }
    return order;
}

} // namespace Collation
