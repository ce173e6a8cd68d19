#pragma once

#include <QString>

// The name an exported list is written under: the last path component's extension becomes "txt",
// and a component without a dot gets ".txt" appended. Only '/' separates components.
QString txtName(const QString &chosen);
