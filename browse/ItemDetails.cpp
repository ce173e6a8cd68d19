#include "browse/ItemDetails.h"

#include "app/Guarded.h"
#include "app/MainState.h"
#include "storage/CategoryPaths.h"
#include "storage/Cp1250.h"
#include "storage/RecordFormat.h"
#include "storage/WalkReader.h"

namespace
{

void showDescriptions(MainState &state, WalkReader &reader)
{
    for (int line = 0; line < 2; ++line) {
        state.LineText = reader.readLine().toByteArray();
        state.Odczyt();
        state.setLabel(2 * line, state.LinePart1);
        state.setLabel(2 * line + 1, state.LinePart2);
    }
}

// Name lines are compared as bytes straight from the reader: nothing is decoded or copied until
// the record is found.
void findAndShow(MainState &state, const QString &path)
{
    WalkReader reader(path);
    for (;;) {
        const bool lastRead = reader.atEnd();
        const QByteArrayView nameLine = reader.readLine();
        if (Record::split(nameLine).part1 == QByteArrayView(state.CurrentItem)) {
            showDescriptions(state, reader);
            return;
        }
        if (lastRead) {
            state.LineText.clear();
            state.Odczyt();
            return;
        }
        reader.readLine();
        reader.readLine();
    }
}

} // namespace

void showItemDetails(MainState &state, Ports &ports, qsizetype row)
{
    state.CurrentItem = state.itemList.text(row);
    state.clearLabels();
    if (!CategoryPaths::categoryExists(state.StartDir, state.CurrentCategory))
        return;
    const QString path = state.categoryPath();
    guarded(ports, [&] { findAndShow(state, path); });
}

void copyCurrentItem(MainState &state, Ports &ports)
{
    ports.copyText(Cp1250::decode(state.CurrentItem));
}

void copyLabel(MainState &state, Ports &ports, int index)
{
    ports.copyText(Cp1250::decode(state.label(index)));
}
