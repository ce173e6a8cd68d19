#pragma once

#include <QByteArray>

// A category file's bytes with every CR that does not stand right before an LF dropped, as the walk
// drops it from its lines: what is left splits into the same lines, and a text holding no CR or LF
// can then only be found inside one of them.
QByteArray withoutStrayCr(QByteArray bytes);
