/*
 * Turns a module's path into one normal form on drive C and refuses it if it would lead elsewhere.
 * ModulePath first works on the text alone, then StaysOnDrive resolves the result on the host's
 * file system. No state is kept, and the output is written only on success.
 */
#include "base/BIR/BirPath.h"

#include "w32/path.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace bir {
namespace {

std::string Real(const std::string& host) {
    char resolved[PATH_MAX];
    return realpath(host.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The added "/" keeps a sibling such as /drive2 from matching /drive.
bool Inside(const std::string& real, const std::string& drive) {
    return !real.empty() && (real == drive || real.compare(0, drive.size() + 1, drive + "/") == 0);
}

// True when the path, and every folder above it that exists, stays inside the drive folder once
// symbolic links are followed.
bool StaysOnDrive(const std::string& windows) {
    const std::string drive = Real(w32::host_path("C:/"));
    if (drive.empty()) return false;
    std::string at = w32::host_path(windows.c_str());
    for (;;) {
        struct stat st;
        // lstat also finds a link whose target is missing; Real then returns an empty string and
        // the path is refused.
        if (lstat(at.c_str(), &st) == 0) return Inside(Real(at), drive);
        const std::size_t slash = at.find_last_of('/');
        if (slash == std::string::npos || slash == 0) return false;
        at.resize(slash);
    }
}

}  // namespace

bool ModulePath(const char* path, char (&out)[kPathBytes]) {
    if (!path) return false;
    const std::string given = path;
    // "C:\a" is not full by this test, so its part "C:" is refused for the colon.
    const bool full = given.size() >= 3 && given[2] == '/';
    if (full && !(given[1] == ':' && (given[0] == 'C' || given[0] == 'c'))) return false;
    std::string normal = "C:";
    std::size_t at = full ? 3 : 0;
    while (at <= given.size()) {
        std::size_t end = given.find_first_of("/\\", at);
        if (end == std::string::npos) end = given.size();
        const std::string part = given.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." || part.find(':') != std::string::npos) return false;
        normal += "/" + part;
    }
    if (normal == "C:") normal += "/";
    if (normal.size() >= kPathBytes || !StaysOnDrive(normal)) return false;
    std::snprintf(out, kPathBytes, "%s", normal.c_str());
    return true;
}

}  // namespace bir
