#include "storage/AtomicFile.h"

#include "storage/KwibError.h"

#include <QSaveFile>

void writeWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // commit() ignores a write that fails while its buffer is flushed and renames a cut file into
    // place, so the flush is checked first.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush() && file.commit();
    if (!ok) {
        file.cancelWriting();
        throw KwibError(QStringLiteral("Cannot create file %1").arg(path));
    }
}
