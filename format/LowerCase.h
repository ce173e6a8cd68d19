#pragma once

#include <QByteArray>
#include <QString>

// Lower case as the Windows-1250 code page maps it, Polish letters included. Works on the bytes of
// category files, so a line never has to be decoded to be compared.
namespace LowerCase
{

char lower(char byte);
QByteArray lowered(QByteArrayView bytes);
// Writes bytes.size() lowered bytes to out.
void lowerInto(QByteArrayView bytes, char *out);
// Characters outside the code page are left as they are.
QString lowered(QStringView text);

} // namespace LowerCase
