#include "lists/CollationLocale.h"

namespace CollationLocale
{

QLocale fromEnvironment()
{
    return fromVariables(qgetenv("LC_ALL"), qgetenv("LC_COLLATE"), qgetenv("LANG"));
}

QLocale fromVariables(const QByteArray &lcAll, const QByteArray &lcCollate, const QByteArray &lang)
{
    // Qt's system locale follows LC_NUMERIC, not the variable that decides the order.
    for (const QByteArray &name : {lcAll, lcCollate, lang}) {
        if (name.isEmpty())
            continue;
        const QLocale locale(QString::fromLatin1(name));
        return locale.language() == QLocale::C ? QLocale(QLocale::Polish, QLocale::Poland) : locale;
    }
    return QLocale(QLocale::Polish, QLocale::Poland);
}

} // namespace CollationLocale
