#pragma once

#include <QDialog>
#include <QSize>

class QFrame;
class QPushButton;
class TitleBar;

// The frame of every dialog: borderless, its own title bar with the caption, one flat panel
// filling the rest, on top of other windows, modal, centred on the main window whenever shown.
// A dialog derives from it, passes its client size (title bar included) and puts its controls on
// panel(), at positions within the panel. When it closes, the main window has the keyboard again.
class FlatDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Frame { WithTitleBar, WithoutTitleBar };

    FlatDialog(QWidget *mainWindow, const QString &caption, QSize clientSize,
               Frame frame = Frame::WithTitleBar);

    QFrame *panel() const { return m_panel; }
    // Null for a dialog without a title bar.
    TitleBar *titleBar() const { return m_titleBar; }

    // Lets the person resize the dialog, down to its first size, by a grip in its lower right corner.
    // The title bar and the panel follow; the dialog lays out its own controls on resizeEvent.
    void allowResizing();

    // Enter in a field presses command, Escape presses cancel; Enter on a focused button presses
    // that button. Without them, as in the wait window, both keys do nothing.
    void setKeyButtons(QPushButton *command, QPushButton *cancel);

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // In the panel's lower right corner, when the dialog can be resized.
    void placeSizeGrip();

    TitleBar *m_titleBar = nullptr;
    QFrame *m_panel = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_sizeGrip = nullptr;
};
