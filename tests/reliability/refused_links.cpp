// Preloaded into a child program to refuse what NFS, 9p and some FUSE file systems refuse: every
// rename flag (EINVAL), and with KWIB_REFUSED_LINKS=1 hard links too (EPERM), as FAT does. Each
// refusal, and each hard link let through, is told on standard error, so a test sees what the
// program tried.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace
{

int refuse(const char *call, int error)
{
    std::fprintf(stderr, "refused %s\n", call);
    errno = error;
    return -1;
}

bool linksRefused()
{
    const char *setting = std::getenv("KWIB_REFUSED_LINKS");
    return setting && std::strcmp(setting, "1") == 0;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to,
                         unsigned int flags) noexcept
{
    if (flags != 0)
        return refuse("renameat2 flags", EINVAL);
    return next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2")(fromDir, from,
                                                                                          toDir, to, flags);
}

extern "C" int link(const char *from, const char *to) noexcept
{
    if (linksRefused())
        return refuse("link", EPERM);
    std::fputs("tried link\n", stderr);
    return next<int (*)(const char *, const char *)>("link")(from, to);
}

extern "C" int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) noexcept
{
    if (linksRefused())
        return refuse("link", EPERM);
    std::fputs("tried link\n", stderr);
    return next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromDir, from, toDir, to,
                                                                              flags);
}
