/*
 * Finds the dot in the last component only, so "a.b/list" becomes "a.b/list.txt" and "list.kw"
 * becomes "list.txt".
 */
#include "export/TxtName.h"

QString txtName(const QString &chosen)
{
    const qsizetype componentStart = chosen.lastIndexOf(u'/') + 1;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    if (dot < componentStart)
        return chosen + QStringLiteral(".txt");
    return chosen.left(dot + 1) + QStringLiteral("txt");
}
