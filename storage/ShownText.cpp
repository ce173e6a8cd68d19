#include "storage/ShownText.h"

#include "storage/Cp1250.h"

#include <algorithm>

namespace
{

QString cut(QString text)
{
    if (text.size() <= ShownText::MaxLength)
        return text;
    qsizetype kept = ShownText::MaxLength - 1;
    // Half a surrogate pair would show as a broken character.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    text.truncate(kept);
    text.append(u'…');
    return text;
}

} // namespace

namespace ShownText
{

QString fromCp1250(QByteArrayView bytes)
{
    // One byte is one character: a byte past the limit tells whether to cut.
    return cut(Cp1250::decode(bytes.first(std::min(bytes.size(), MaxLength + 1))));
}

QString fromUtf8(QByteArrayView bytes)
{
    // Every UTF-8 sequence, or stray byte, of at most four bytes gives at least one UTF-16 unit, so
    // this many bytes hold more than can be shown; a sequence broken at the end falls past the cut.
    constexpr qsizetype Enough = 4 * (MaxLength + 1);
    return cut(QString::fromUtf8(bytes.first(std::min(bytes.size(), Enough))));
}

} // namespace ShownText
