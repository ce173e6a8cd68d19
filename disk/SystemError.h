#pragma once

#include <QString>

// The system's own text for an errno value, such as "No such file or directory".
QString systemErrorText(int error);
