#include "disk/SystemError.h"

#include <cstring>

QString systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r may hand back a static text instead of filling the buffer.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}
