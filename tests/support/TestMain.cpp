#include "TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {
std::map<std::string, TestMain::Run> &classes()
{
    static std::map<std::string, TestMain::Run> byName;
    return byName;
}

std::string baseName(const char *sourceFile)
{
    const char *slash = std::strrchr(sourceFile, '/');
    std::string name = slash ? slash + 1 : sourceFile;
    return name.substr(0, name.rfind('.'));
}
}

bool TestMain::add(const char *sourceFile, Run run)
{
    return classes().emplace(baseName(sourceFile), run).second;
}

// A missing or unknown class name fails, so a typo in CTest cannot pass by running nothing.
int main(int argc, char *argv[])
{
    const auto found = argc > 1 ? classes().find(argv[1]) : classes().end();
    if (found == classes().end()) {
        if (argc > 1)
            std::fprintf(stderr, "No test class %s here.\n", argv[1]);
        std::fprintf(stderr, "Usage: %s CLASS [Qt Test options]\nClasses:\n", argv[0]);
        for (const auto &entry : classes())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The class's name gives way to the program's, so Qt Test reads its own options as always.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
