#pragma once

#include "controls/ReadoutLabel.h"

// A description label: a readout of one description text of an item that reports a double click.
class DescriptionLabel : public ReadoutLabel
{
    Q_OBJECT
public:
    using ReadoutLabel::ReadoutLabel;

Q_SIGNALS:
    // A double click with the left button; other buttons do nothing here.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
