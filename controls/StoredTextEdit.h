#pragma once

#include "controls/TypingLimitEdit.h"

#include <QByteArray>

// A field for a text stored in Windows-1250. A stored text longer than a list shows is shown cut
// the way the lists cut it, so laying the field out and drawing its caret never costs more than a
// list entry does. For as long as the field shows what it was given, it gives back the stored bytes
// whole, so a text used unchanged is never cut.
class StoredTextEdit : public TypingLimitEdit
{
    Q_OBJECT
public:
    using TypingLimitEdit::TypingLimitEdit;

    void showStored(const QByteArray &stored);
    // The stored bytes, or what the person made of them.
    QByteArray stored() const;

private:
    QByteArray m_stored;
    QString m_shown;
};
