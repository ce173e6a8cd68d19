/*
 * Joins the names into one buffer, then registers each by offset and length with its tick.
 */
#include "ShownItems.h"

void showLoaded(ItemListPresenter &presenter, const QList<QByteArray> &entries, qsizetype fileLines)
{
    QByteArray bytes;
    for (const QByteArray &entry : entries)
        bytes += entry.mid(1) + '\n';
    ListedNames names(std::move(bytes));
    qsizetype at = 0;
    for (const QByteArray &entry : entries) {
        names.add(at, entry.size() - 1);
        names.setLastFlag(entry.startsWith('+'));
        // The dropped sign and added LF cancel out: "+ab" becomes the three bytes "ab\n".
        at += entry.size();
    }
    presenter.loaded({fileLines, std::move(names), entries.size(), true});
}
