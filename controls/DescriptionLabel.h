#pragma once

#include <QLabel>

// A one-line label for a text read from a file: shown as plain text, an "&" as itself, and named
// to a screen reader by exactly what it shows, so an empty one is announced empty rather than by
// its group's title.
class DescriptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DescriptionLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    // A double click with the left button; other buttons do nothing here.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
