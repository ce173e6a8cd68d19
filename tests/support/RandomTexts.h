#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

// Texts made mostly of line ends, so every pairing of CR and LF turns up, some long enough to fill
// the line end counter's lanes many times over.
inline QList<QByteArray> randomLineEndTexts(quint32 seed)
{
    QRandomGenerator random(seed);
    const char alphabet[] = {'\r', '\n', 'a', '\xB6'};
    QList<QByteArray> texts{{}, "\r", "\n", "\r\n", "\n\r", "\r\r\n", "\n\n"};
    for (int i = 0; i < 400; ++i) {
        const int size = i < 380 ? random.bounded(80) : random.bounded(5000, 12000);
        QByteArray text(size, Qt::Uninitialized);
        for (char &c : text)
            c = alphabet[random.bounded(4)];
        texts.append(text);
    }
    return texts;
}
