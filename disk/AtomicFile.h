#pragma once

#include <initializer_list>
#include <QByteArray>

// A file written whole under a temporary name beside its target and put in place only once every
// byte is on the disk, so a failed or interrupted write leaves the old file as it was, and a write
// reported done survives a power cut. Every failure throws KwibError "Cannot create file %1: %2"
// with the target as given and the system's text, but for the directory's sync once the file is in
// place, which throws UnsyncedChange.
class AtomicFile
{
public:
    enum class Target {
        // Replaces what is there, through a link to a regular file too, unless it may not be
        // written; a replaced file's owner, group, ACL, extended attributes and mode bits carry over
        // where the system allows. A file with more than one name is written over in place, from
        // the synced temporary file, so every name sees the change.
        Replace,
        // Fails when anything at all holds the name by then.
        CreateNew,
    };

    AtomicFile(const QByteArray &path, Target target);
    // The temporary file goes away unless commit() put it in place.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail(int error);
    void writeAll(int fd, QByteArrayView bytes);
    void writeOverTarget();

    QByteArray m_path;
    // Where the bytes go: the path, or the regular file a link there leads to.
    QByteArray m_target;
    bool m_createNew;
    bool m_inPlace = false;
    QByteArray m_temporary;
    int m_fd = -1;
};

void writeWholeFile(const QByteArray &path, QByteArrayView bytes);
// The pieces end to end, as one file.
void writeWholeFile(const QByteArray &path, std::initializer_list<QByteArrayView> pieces);
