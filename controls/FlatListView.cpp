#include "controls/FlatListView.h"

#include "controls/FocusMarker.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace
{

class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FlatListView::EntryHeight};
    }

    // The entry with the keyboard is marked whether it is highlighted or not.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.state.testFlag(QStyle::State_HasFocus))
            FocusMarker::draw(*painter, option.rect);
    }
};

} // namespace

FlatListView::FlatListView(QWidget *parent) : QListView(parent)
{
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QAbstractItemView::clicked, this, &FlatListView::onClicked);
}

void FlatListView::clearChoice()
{
    selectionModel()->clear();
}

void FlatListView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    Q_EMIT menuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                     : keyboardMenuPoint());
}

QPoint FlatListView::keyboardMenuPoint() const
{
    const QRect entry = visualRect(currentIndex());
    return viewport()->mapToGlobal(entry.isValid() ? entry.bottomLeft() : QPoint(0, 0));
}

void FlatListView::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    // After a reset Qt makes the first entry current on focus without choosing it, so the first
    // arrow key would skip it.
    if (!hadCurrent && !selectionModel()->hasSelection())
        selectionModel()->clearCurrentIndex();
}

template <typename Handle> void FlatListView::asPerson(Handle handle)
{
    const bool outer = !m_byPerson;
    m_byPerson = true;
    handle();
    if (!outer)
        return;
    m_byPerson = false;
    // Qt makes a pressed entry current before it highlights it: the choice is told once the event is
    // through, so the load it starts, its wait window and its error box all see it highlighted.
    const QModelIndex choice = m_choice;
    m_choice = QPersistentModelIndex();
    if (choice.isValid()) {
        m_chosenThisPress = true;
        Q_EMIT chosen(choice);
    }
}

void FlatListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_chosenThisPress = false;
    asPerson([&] { QListView::mousePressEvent(event); });
}

void FlatListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    asPerson([&] { QListView::mouseReleaseEvent(event); });
}

void FlatListView::mouseMoveEvent(QMouseEvent *event)
{
    // Qt would move the highlight along with the pointer and choose nothing.
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void FlatListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    asPerson([&] { QListView::mouseDoubleClickEvent(event); });
    Q_EMIT doubleClickedAnywhere();
}

void FlatListView::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 is the other key for a menu on most desktops; Qt only knows the Menu key.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        Q_EMIT menuRequested(keyboardMenuPoint());
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        Q_EMIT copyRequested();
        return;
    }
    m_chosenThisPress = false;
    asPerson([&] { QListView::keyPressEvent(event); });
}

void FlatListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (m_byPerson && current.isValid())
        m_choice = current;
}

QItemSelectionModel::SelectionFlags FlatListView::selectionCommand(const QModelIndex &index,
                                                                   const QEvent *event) const
{
    // Ctrl on the chosen entry would take its highlight away and leave it chosen.
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

void FlatListView::onClicked(const QModelIndex &index)
{
    // A click on a check box toggles it without making its entry current.
    if (index != currentIndex()) {
        setCurrentIndex(index);
        return;
    }
    // A click on the entry already chosen chooses it again.
    if (!m_chosenThisPress && !m_choice.isValid())
        m_choice = index;
}
