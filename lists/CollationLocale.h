#pragma once

#include <QByteArray>
#include <QLocale>

// The language whose order the lists follow: that of LC_ALL, else LC_COLLATE, else LANG, as the C
// library reads them; Polish, the program's own language, when that names no language (C, POSIX or
// nothing set).
namespace CollationLocale
{

QLocale fromEnvironment();
QLocale fromVariables(const QByteArray &lcAll, const QByteArray &lcCollate, const QByteArray &lang);

} // namespace CollationLocale
