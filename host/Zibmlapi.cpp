// Stand-in for the host's multilingual library: names the language resource library of a
// library path. Its answer comes from the setting [mlGetStlPath] "Answer" of Zibmlapi.ini in the
// Windows folder (default 0); the named path from "Path", by default the library path with its
// ".dll" replaced by "US.dll".
#include "w32/export.h"
#include "w32/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

WOX_EXPORT std::int32_t mlGetStlPath(const char* libraryPath, char* satellitePath) {
    const int answer = static_cast<int>(GetPrivateProfileIntA("mlGetStlPath", "Answer", 0, "Zibmlapi.ini"));
    if (answer == -1) return -1;
    std::string fallback = libraryPath != nullptr ? libraryPath : "";
    if (fallback.size() >= 4 && fallback.compare(fallback.size() - 4, 4, ".dll") == 0) fallback.resize(fallback.size() - 4);
    fallback += "US.dll";
    char path[256] = {};
    GetPrivateProfileStringA("mlGetStlPath", "Path", fallback.c_str(), path, sizeof path, "Zibmlapi.ini");
    std::snprintf(satellitePath, 256, "%s", path);
    return answer;
}
