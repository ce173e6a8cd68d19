#include "lists/ShownText.h"

#include "format/Cp1250.h"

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

QString fromText(QString text)
{
    return cut(std::move(text));
}

} // namespace ShownText
