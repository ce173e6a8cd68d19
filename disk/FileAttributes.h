#pragma once

#include <QByteArray>

struct stat;

// Gives the file open at fd everything but the content of the file at path, whose stat is given:
// its owner and group, its ACL and other extended attributes, then its mode bits exactly. Whatever
// the system refuses (only root gives a file away, a file system without user attributes) is left
// as the new file has it; a save never fails for it.
void copyFileAttributes(const QByteArray &path, const struct stat &st, int fd);
