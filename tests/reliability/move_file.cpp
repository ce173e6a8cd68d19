// Moves a file to a name that must not be replaced and prints the outcome, "moved" or the system's
// text: a child program for tests whose file system is changed by a preloaded library.
#include "disk/FileSystem.h"
#include "disk/SystemError.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: move_file FROM TO\n", stderr);
        return 2;
    }
    const int error = FileSystem::moveWithoutReplacing(argv[1], argv[2]);
    std::puts(error == 0 ? "moved" : systemErrorText(error).toUtf8().constData());
    return 0;
}
