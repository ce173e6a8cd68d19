#pragma once

#include <QLabel>

// A one-line label that shows a value: a text read from a file or a count. It shows plain text, an
// "&" as itself. A screen reader hears its accessible name, which says what the label is, and the
// text it shows as its text, empty when it shows none.
class ReadoutLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ReadoutLabel(const QString &accessibleName, QWidget *parent = nullptr);
};
