#pragma once

#include <QByteArray>

// A file opened for reading by its bytes path, refused unless it is a regular file (directly or
// through links): a FIFO would block the window, a directory has no bytes to read.
// Errors throw KwibError with the system's own text.
class InputFile
{
public:
    explicit InputFile(const QByteArray &path);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // Its size when it was opened.
    qint64 size() const { return m_size; }
    // Up to max bytes; 0 at the end.
    qint64 read(char *data, qint64 max);

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

// The whole file. An allocation that fails throws std::bad_alloc, which reaches the person through
// the standard error report like any other read error.
QByteArray readWholeFile(const QByteArray &path);

// The whole file, any failure reported as the category commands report it: "Cannot open file %s".
QByteArray readCategoryFile(const QByteArray &path);
