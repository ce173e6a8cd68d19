#include "storage/AtomicFile.h"

#include "storage/KwibError.h"

#include <QSaveFile>

void writeWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size()
                    && file.commit();
    if (!ok) {
        file.cancelWriting();
        throw KwibError(QStringLiteral("Cannot create file %1").arg(path));
    }
}
