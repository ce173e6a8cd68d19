#pragma once

#include "disk/InputFile.h"

#include <QByteArray>

// Reads a category file line by line as every walk does: a line ends at LF, a CR right before it is
// not part of the line, a CR anywhere else is dropped. Past the end every read gives an empty line.
class WalkReader
{
public:
    // Throws KwibError when the file cannot be opened.
    explicit WalkReader(const QByteArray &path);

    // The view stays valid until the next call.
    QByteArrayView readLine();
    // True once nothing is left to read.
    bool atEnd();

private:
    bool fill();

    InputFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    QByteArray m_scratch;
};
