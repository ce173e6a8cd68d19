#include "browse/ItemDetails.h"

#include "core/Guarded.h"
#include "core/ItemListPresenter.h"
#include "core/Session.h"
#include "disk/InputFile.h"
#include "format/Cp1250.h"
#include "format/RecordFormat.h"

#include <algorithm>
#include <array>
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

// The two descriptions of a description line.
void splitInto(std::array<QByteArray, 4> &texts, QByteArrayView raw, size_t first)
{
    const QByteArray line = withoutCr(raw);
    const Record::Split parts = Record::split(line);
    texts[first] = parts.beforeMarker.toByteArray();
    texts[first + 1] = parts.afterMarker.toByteArray();
}

void findAndShow(ItemListPresenter &presenter, const QByteArray &path, const QByteArray &item)
{
    const QByteArray bytes = readWholeFile(path);
    const RawLines lines(bytes);
    for (qsizetype name = 0;; name = lines.next(lines.next(lines.next(name)))) {
        if (namesItem(lines.raw(name), item)) {
            const qsizetype first = lines.next(name);
            std::array<QByteArray, 4> texts;
            splitInto(texts, lines.raw(first), 0);
            splitInto(texts, lines.raw(lines.next(first)), 2);
            presenter.showDescriptions(texts);
            return;
        }
        if (lines.atEnd(name))
            return;
    }
}

} // namespace

void showItemDetails(Session &session, ItemListPresenter &presenter, Ports &ports, qsizetype row)
{
    session.setCurrentItem(presenter.itemList().text(row));
    presenter.clearDescriptions();
    const std::optional<QByteArray> path = session.existingCategoryPath();
    if (!path)
        return;
    guarded(ports, [&] { findAndShow(presenter, *path, session.currentItem()); });
}

void copyCurrentItem(const Session &session, Ports &ports)
{
    ports.copyText(Cp1250::decode(session.currentItem()));
}

void copyLabel(const ItemListPresenter &presenter, Ports &ports, int index)
{
    ports.copyText(Cp1250::decode(presenter.label(index)));
}
