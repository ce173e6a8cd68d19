#include "controls/StoredTextEdit.h"

#include "storage/Cp1250.h"
#include "storage/ShownText.h"

void StoredTextEdit::showStored(const QByteArray &stored)
{
    m_stored = stored;
    m_shown = ShownText::fromCp1250(stored);
    showStoredText(m_shown);
}

QByteArray StoredTextEdit::stored() const
{
    // The field takes only characters of the code page, so what is typed encodes whole.
    const QString shown = text();
    return shown == m_shown ? m_stored : Cp1250::encode(shown);
}
