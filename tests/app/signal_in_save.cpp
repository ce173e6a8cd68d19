// Preloaded into the program: the first time a save syncs its temporary file, SIGTERM comes before
// the sync, as when a session ends while a save is under way.
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace
{

bool isTemporaryFile(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const char *name = std::strrchr(target, '/');
    return name && std::strncmp(name + 1, ".kwib-", 6) == 0;
}

} // namespace

extern "C" int fdatasync(int fd)
{
    static bool signalled = false;
    if (!signalled && isTemporaryFile(fd)) {
        signalled = true;
        raise(SIGTERM);
    }
    return reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"))(fd);
}
