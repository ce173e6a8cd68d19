// Preloaded into a child program to make its syncs fail as a failing disk makes them fail:
// KWIB_FAILING_SYNC=data fails every fdatasync, =directory every fsync of a directory.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace
{

bool failing(const char *what)
{
    const char *setting = std::getenv("KWIB_FAILING_SYNC");
    return setting && std::strcmp(setting, what) == 0;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fdatasync(int fd)
{
    if (failing("data")) {
        errno = EIO;
        return -1;
    }
    return next<int (*)(int)>("fdatasync")(fd);
}

extern "C" int fsync(int fd)
{
    struct stat st = {};
    if (failing("directory") && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return next<int (*)(int)>("fsync")(fd);
}
