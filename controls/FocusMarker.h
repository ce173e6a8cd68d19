#pragma once

#include <QFocusFrame>

// Shows where the keyboard is in the program's own windows: a dotted white rectangle inside the
// control that has it, as flat controls drew their focus. The colours the controls change to on
// focus are too close to their own to be told apart. Message boxes and file dialogs keep the
// desktop's own focus marks.
class FocusMarker : public QFocusFrame
{
    Q_OBJECT
public:
    // Dots in this colour stand out from every colour of the program's controls and lists by more
    // than 3:1.
    static const QColor color;

    // From now on the control with the keyboard is marked. Safe to call again.
    static void followFocus();

    // A dotted rectangle in the marker's colour: for a control, and for the current list entry.
    static void draw(QPainter &painter, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusMarker(QWidget *control);
};
