#include "browse/ItemDetails.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "disk/InputFile.h"
#include "format/Cp1250.h"
#include "format/RecordFormat.h"

#include <algorithm>
#include <cstring>

namespace
{

// The file split at its LFs, as the walk splits it; the walk then drops every CR from a line, which
// the raw lines here still hold. Past the end every line is empty.
class RawLines
{
public:
    explicit RawLines(const QByteArray &bytes) : m_bytes(bytes) {}

    bool atEnd(qsizetype at) const { return at >= m_bytes.size(); }
    // The line starting at at, CRs still in it.
    QByteArrayView raw(qsizetype at) const
    {
        return atEnd(at) ? QByteArrayView() : QByteArrayView(m_bytes).sliced(at, lineEnd(at) - at);
    }
    qsizetype next(qsizetype at) const { return atEnd(at) ? at : lineEnd(at) + 1; }

private:
    qsizetype lineEnd(qsizetype at) const
    {
        const void *lf = std::memchr(m_bytes.constData() + at, '\n', size_t(m_bytes.size() - at));
        return lf ? static_cast<const char *>(lf) - m_bytes.constData() : m_bytes.size();
    }

    const QByteArray &m_bytes;
};

QByteArray withoutCr(QByteArrayView raw)
{
    QByteArray line = raw.toByteArray();
    line.removeIf([](char c) { return c == '\r'; });
    return line;
}

// Whether the name the walk reads from this line is the item. A line that differs from the item
// before its first CR cannot name it, which settles nearly every line without splitting it.
bool namesItem(QByteArrayView raw, QByteArrayView item)
{
    const qsizetype shorter = std::min(raw.size(), item.size());
    qsizetype same = 0;
    while (same < shorter && raw[same] == item[same])
        ++same;
    if (same < raw.size() && raw[same] == '\r')
        return Record::split(withoutCr(raw)).beforeMarker == item;
    return same == item.size() && Record::split(raw).beforeMarker == item;
}

void showLine(MainState &state, QByteArrayView raw, int firstLabel)
{
    state.lineText = withoutCr(raw);
    state.splitLineText();
    state.setLabel(firstLabel, state.lineBeforeMarker);
    state.setLabel(firstLabel + 1, state.lineAfterMarker);
}

void findAndShow(MainState &state, const QByteArray &path)
{
    const QByteArray bytes = readWholeFile(path);
    const RawLines lines(bytes);
    for (qsizetype name = 0;; name = lines.next(lines.next(lines.next(name)))) {
        if (namesItem(lines.raw(name), state.currentItem)) {
            const qsizetype first = lines.next(name);
            showLine(state, lines.raw(first), 0);
            showLine(state, lines.raw(lines.next(first)), 2);
            return;
        }
        if (lines.atEnd(name)) {
            state.lineText.clear();
            state.splitLineText();
            return;
        }
    }
}

} // namespace

void showItemDetails(MainState &state, Ports &ports, qsizetype row)
{
    state.currentItem = state.itemList.text(row);
    state.clearLabels();
    if (!state.categoryFileExists())
        return;
    const QByteArray path = state.categoryPath();
    guarded(ports, [&] { findAndShow(state, path); });
}

void copyCurrentItem(MainState &state, Ports &ports)
{
    ports.copyText(Cp1250::decode(state.currentItem));
}

void copyLabel(MainState &state, Ports &ports, int index)
{
    ports.copyText(Cp1250::decode(state.label(index)));
}
