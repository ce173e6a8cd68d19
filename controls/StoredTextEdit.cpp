#include "controls/StoredTextEdit.h"

#include "format/Cp1250.h"
#include "lists/ShownText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

StoredTextEdit::StoredTextEdit(int typingLimit, QWidget *parent) : TypingLimitEdit(typingLimit, parent)
{
    // However the shortened view comes back, by a paste or an undo, it stands for the stored text.
    connect(this, &QLineEdit::textChanged, this, &StoredTextEdit::followShownText);
}

void StoredTextEdit::showStored(const QByteArray &stored)
{
    m_stored = stored;
    // One byte is one character.
    m_shortened = stored.size() > LongestShownWhole;
    m_shown = m_shortened ? ShownText::fromCp1250(stored) : Cp1250::decode(stored);
    showStoredText(m_shown);
    followShownText();
}

QByteArray StoredTextEdit::stored() const
{
    // The field takes only characters of the code page, so what is typed encodes whole.
    const QString shown = text();
    return shown == m_shown ? m_stored : Cp1250::encode(shown);
}

void StoredTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (!showsShortenedView() || selectionLength() != text().size()) {
        TypingLimitEdit::keyPressEvent(event);
        return;
    }
    // Any edit replaces the whole selection, so what the key makes of it is what the person made of
    // the whole text.
    setReadOnly(false);
    TypingLimitEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))
        QGuiApplication::clipboard()->setText(Cp1250::decode(m_stored));
    followShownText();
}

bool StoredTextEdit::showsShortenedView() const
{
    return m_shortened && text() == m_shown;
}

void StoredTextEdit::followShownText()
{
    const bool shortened = showsShortenedView();
    setReadOnly(shortened);
    setToolTip(shortened
                   ? QStringLiteral("Tekst jest za długi, by go tu zmieniać; pole pokazuje jego początek. "
                                    "Zaznacz całe pole (Ctrl+A): to, co wtedy wpiszesz lub wkleisz, "
                                    "zastąpi cały tekst, Delete usunie go, a Ctrl+C skopiuje w całości.")
                   : QString());
}
