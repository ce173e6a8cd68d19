#pragma once

#include <QByteArray>

// The names of the temporary files a save writes beside its target: hidden, never ending in the
// category extension, short whatever the target's name, and telling the host and the process that
// wrote them, so a later save can clear away what a killed one left.
namespace TemporaryFiles
{

// ".kwib-<host>-<pid>-<random>", where host is a short tag of hostName.
QByteArray name(const QByteArray &hostName, qint64 pid);
// A new name for a file of this process.
QByteArray nameForThisProcess();
// A name for the whole new content of a file written over in place: what a crash during that write
// leaves is the only whole copy, so removeLeftovers() never takes it.
QByteArray keptName();
// Removes from directory the temporary files of this host whose process has ended; those of a
// running process or of another host (sharing the directory over the network) stay.
void removeLeftovers(const QByteArray &directory);

} // namespace TemporaryFiles
