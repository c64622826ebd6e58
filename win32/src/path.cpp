#include "w32/path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace w32 {
namespace {

bool is_sep(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of folder `dir` named `name` regardless of case; an exact match wins. Answers `name`
// itself when nothing matches, so that the caller can still create it.
std::string match_component(const std::string& dir, const std::string& name) {
    const std::string lookup_dir = dir.empty() ? "." : dir;
    if (name == "." || name == ".." || exists(lookup_dir + "/" + name)) return name;
    DIR* d = ::opendir(lookup_dir.c_str());
    if (!d) return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::vector<std::string> components(std::string_view p) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && is_sep(p[i])) ++i;
        std::size_t j = i;
        while (j < p.size() && !is_sep(p[j])) ++j;
        if (j > i) out.emplace_back(p.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

std::string root_folder() {
    const char* env = std::getenv("WOX_ROOT");
    std::string root = env ? env : "";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

std::string host_path(const char* windows_path) {
    if (!windows_path) return {};
    std::string_view p(windows_path);
    std::string base;  // host folder the components are resolved in ("" = working directory)
    if (p.size() >= 2 && p[1] == ':' &&
        ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
        // "X:" is the folder X below the root; a drive-relative "X:name" is taken as "X:\name".
        const std::string root = root_folder();
        const char drive = static_cast<char>(p[0] & ~0x20);
        const std::string folder = match_component(root, std::string(1, drive));
        base = root.empty() ? folder : root + "/" + folder;
        p.remove_prefix(2);
    } else if (!p.empty() && p[0] == '/') {
        base = "/";  // already a host path
    } else if (!p.empty() && p[0] == '\\') {
        base = root_folder();  // rooted Windows path without drive: below the root
    }
    std::string out = base;
    for (const std::string& c : components(p)) {
        const std::string name = match_component(out, c);
        if (!out.empty() && out.back() != '/') out += '/';
        out += name;
    }
    if (out.empty()) return ".";
    return out;
}

std::string windows_path(const std::string& host) {
    const std::string root = root_folder();
    if (root.empty() || host.size() < root.size() + 2 || host.compare(0, root.size(), root) != 0 ||
        host[root.size()] != '/')
        return host;
    const std::size_t drive = root.size() + 1;
    const char d = host[drive];
    if (!((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z')) ||
        (drive + 1 < host.size() && host[drive + 1] != '/'))
        return host;
    std::string out = std::string(1, static_cast<char>(d & ~0x20)) + ":\\";
    for (std::size_t i = drive + 2; i < host.size(); ++i) out += host[i] == '/' ? '\\' : host[i];
    return out;
}

}  // namespace w32
