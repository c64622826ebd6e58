/*
 * Chooses the folder for the default root: DefaultRoot makes or finds the kept one, has
 * IsPrivateFolder judge it in either case, and falls back to mkdtemp.
 */
#include "WoxHostRoot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace woxhost {

bool IsPrivateFolder(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) return false;
    std::filesystem::path prefix;
    struct stat st {};
    for (const auto& part : whole) {
        if (part.empty()) continue;  // the empty name behind a trailing separator
        prefix /= part;
        // lstat looks at a link itself, not at its target. After the last turn `st` describes the
        // whole path, which the return below relies on.
        if (lstat(prefix.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
    }
    // Mode 0755 passes; 0775 fails on the group's write bit.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool DefaultRoot(const std::filesystem::path& temp, std::filesystem::path& root, bool& fresh) {
    const std::string uid = std::to_string(geteuid());
    root = temp / ("woxhost-root-" + uid);
    fresh = false;
    if ((mkdir(root.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(root)) return true;
    std::fprintf(stderr, "WoxHost: %s is not a private folder of this user; the run uses a fresh root\n",
                 root.c_str());
    std::string name = (temp / ("woxhost-root-" + uid + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in `name` with the characters it chose, so `root` is set
    // afterwards.
    if (mkdtemp(name.data()) == nullptr) return false;
    root = name;
    fresh = true;
    return true;
}

}  // namespace woxhost
