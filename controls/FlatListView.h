#pragma once

#include <QListView>

// A flat list with entries 15 pixels high that reports each entry the person chooses, by a
// click (also on an entry's check box, which then selects it too) or by moving with the keyboard,
// once per choice. Changes the program makes itself, and other mouse buttons, choose nothing.
// The entry the person chose is the one highlighted: it is highlighted before it is reported, and
// dragging with the button held moves nothing.
class FlatListView : public QListView
{
    Q_OBJECT
public:
    static constexpr int EntryHeight = 15;

    explicit FlatListView(QWidget *parent = nullptr);

    // No entry selected and none current, so the next arrow key starts at the first entry.
    void clearChoice();

Q_SIGNALS:
    void chosen(const QModelIndex &index);
    // A double click with the left button anywhere in the list, on an entry or not.
    void doubleClickedAnywhere();
    // Ctrl+C (the desktop's copy keys) in the list.
    void copyRequested();
    // The right button, the Menu key or Shift+F10 asked for the list's menu; at is the screen point
    // it opens at: the pointer, or below the current entry when asked from the keyboard.
    void menuRequested(const QPoint &at);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    // Runs one of the person's input events, then highlights and reports what it chose.
    template <typename Handle> void asPerson(Handle handle);
    void onClicked(const QModelIndex &index);
    QPoint keyboardMenuPoint() const;

    bool m_byPerson = false;
    bool m_chosenThisPress = false;
    QPersistentModelIndex m_choice;
};
