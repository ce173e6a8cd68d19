#include "controls/FlatListView.h"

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
};

// Marks the span of one input event, so only the person's own moves choose an entry.
class ByPerson
{
public:
    explicit ByPerson(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~ByPerson() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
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

void FlatListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    ByPerson person(m_byPerson);
    m_chosenThisPress = false;
    QListView::mousePressEvent(event);
}

void FlatListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    ByPerson person(m_byPerson);
    QListView::mouseReleaseEvent(event);
}

void FlatListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    ByPerson person(m_byPerson);
    QListView::mouseDoubleClickEvent(event);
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
    ByPerson person(m_byPerson);
    m_chosenThisPress = false;
    QListView::keyPressEvent(event);
}

void FlatListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (!m_byPerson || !current.isValid())
        return;
    m_chosenThisPress = true;
    Q_EMIT chosen(current);
}

void FlatListView::onClicked(const QModelIndex &index)
{
    // A click on a check box toggles it without making its entry current.
    if (index != currentIndex()) {
        setCurrentIndex(index);
        return;
    }
    if (!m_chosenThisPress)
        Q_EMIT chosen(index);
}
