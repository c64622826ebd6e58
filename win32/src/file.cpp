/*
 * Carries out Win32 file calls and Microsoft C runtime file functions with POSIX calls, on paths
 * translated by w32::host_path. The Win32 calls report failure through SetLastError, the runtime
 * ones through errno or a returned error number. A search collects its whole result in _findfirst
 * and keeps it in a table shared under one mutex. _findnext then hands out the entries by handle
 * until _findclose drops them.
 */
#include "w32/file.h"

#include <fnmatch.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "error_map.h"
#include "w32/path.h"

using w32::detail::fail_with_errno;

BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES*) {
    if (::mkdir(w32::host_path(path).c_str(), 0777) != 0) return fail_with_errno();
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path) {
    const std::string host = w32::host_path(path);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        fail_with_errno();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attr = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // access() answers for the real user of this process, so for an ordinary user a file of mode
    // 0644 that belongs to someone else also counts as read-only.
    if (::access(host.c_str(), W_OK) != 0) attr |= FILE_ATTRIBUTE_READONLY;
    return attr;
}

BOOL DeleteFileA(LPCSTR path) {
    const std::string host = w32::host_path(path);
    struct stat st;
    // Folders are refused before unlink() is tried. When stat() fails the code goes on, so that
    // unlink() supplies the errno for a missing file.
    if (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(host.c_str()) != 0) return fail_with_errno();
    return TRUE;
}

BOOL MoveFileA(LPCSTR existing, LPCSTR new_name) {
    const std::string from = w32::host_path(existing);
    const std::string to = w32::host_path(new_name);
    // link() + unlink() refuses an existing target atomically for files; folders fall back to a
    // checked rename.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return TRUE;
    }
    // Only a taken target ends the move here. Other link() failures, such as EPERM for a folder,
    // go on to the rename. errno has to be read before the next call can change it.
    if (errno == EEXIST) return fail_with_errno();
    struct stat st;
    // rename() could replace an existing target, so it must be absent first. lstat() also notices
    // a symbolic link that points nowhere.
    if (::lstat(to.c_str(), &st) == 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return fail_with_errno();
    return TRUE;
}

namespace {

// Mode 2 asks for writing, 4 for reading, 6 for both. Mode 0 leaves F_OK, which tests only that
// the path exists.
int access_mode(int mode) {
    int m = F_OK;
    if (mode & 2) m |= W_OK;
    if (mode & 4) m |= R_OK;
    return m;
}

}  // namespace

int _access_s(const char* path, int mode) {
    // Bits other than 2 and 4 are rejected, so mode 1 gives EINVAL. The error is the return value
    // here; _access turns it into errno and -1.
    if (!path || (mode & ~6) != 0) return EINVAL;
    return ::access(w32::host_path(path).c_str(), access_mode(mode)) == 0 ? 0 : errno;
}

int _access(const char* path, int mode) {
    const int err = _access_s(path, mode);
    if (err == 0) return 0;
    errno = err;
    return -1;
}

int _mkdir(const char* path) { return ::mkdir(w32::host_path(path).c_str(), 0777); }

namespace {

// The snapshot of one search. `next` is the index of the entry _findnext gives out, so files
// created or deleted later do not change the result.
struct Search {
    std::vector<_finddata_t> found;
    std::size_t next = 0;
};

// Guards both the table and the handle counter. Handles count up from 1 and so stay apart from the
// -1 that reports failure.
std::mutex g_search_mutex;
std::map<std::intptr_t, Search> g_searches;
std::intptr_t g_next_handle = 1;

bool fill(const std::string& host, const char* name, _finddata_t& out) {
    struct stat st;
    // An entry that vanished since it was listed, or a link to nothing, is left out of the result.
    if (::stat(host.c_str(), &st) != 0) return false;
    std::memset(&out, 0, sizeof out);
    out.attrib = S_ISDIR(st.st_mode) ? _A_SUBDIR : _A_ARCH;
    if (::access(host.c_str(), W_OK) != 0) out.attrib |= _A_RDONLY;
    out.time_create = st.st_ctime;
    out.time_access = st.st_atime;
    out.time_write = st.st_mtime;
    out.size = static_cast<_fsize_t>(st.st_size);
    // The memset above leaves the last byte zero, so a name that is too long is cut but still
    // terminated.
    std::strncpy(out.name, name, sizeof out.name - 1);
    return true;
}

// Windows matches "*.*" against every name, also names without a point.
bool matches(const std::string& pattern, const char* name) {
    if (pattern == "*.*") return true;
    return ::fnmatch(pattern.c_str(), name, FNM_CASEFOLD) == 0;
}

}  // namespace

std::intptr_t _findfirst(const char* pattern, _finddata_t* data) {
    if (!pattern || !data) {
        errno = EINVAL;
        return -1;
    }
    std::string p(pattern);
    const std::size_t cut = p.find_last_of("\\/");
    // The folder part keeps its separator: "saves\*.dat" splits into "saves\" and "*.dat".
    const std::string folder_part = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
    const std::string name_part = cut == std::string::npos ? p : p.substr(cut + 1);
    Search s;
    if (name_part.find_first_of("*?") == std::string::npos) {
        // A plain name: the one entry it maps to.
        const std::string host = w32::host_path(pattern);
        const std::size_t slash = host.find_last_of('/');
        _finddata_t d;
        if (fill(host, host.c_str() + (slash == std::string::npos ? 0 : slash + 1), d))
            s.found.push_back(d);
    } else {
        const std::string dir = folder_part.empty() ? "." : w32::host_path(folder_part.c_str());
        if (DIR* dp = ::opendir(dir.c_str())) {
            // The listing includes "." and "..", and a leading dot needs no special match, so "*"
            // returns them too.
            while (dirent* e = ::readdir(dp)) {
                _finddata_t d;
                if (matches(name_part, e->d_name) && fill(dir + "/" + e->d_name, e->d_name, d))
                    s.found.push_back(d);
            }
            ::closedir(dp);
        }
    }
    if (s.found.empty()) {
        errno = ENOENT;
        return -1;
    }
    *data = s.found[0];
    s.next = 1;
    // Locked only now, so that reading a large folder does not hold up other searches.
    std::lock_guard<std::mutex> lock(g_search_mutex);
    const std::intptr_t h = g_next_handle++;
    g_searches.emplace(h, std::move(s));
    return h;
}

int _findnext(std::intptr_t handle, _finddata_t* data) {
    std::lock_guard<std::mutex> lock(g_search_mutex);
    auto it = g_searches.find(handle);
    if (it == g_searches.end() || !data) {
        errno = EINVAL;
        return -1;
    }
    // Reaching the end keeps the search in the table; its entries are freed by _findclose.
    if (it->second.next >= it->second.found.size()) {
        errno = ENOENT;
        return -1;
    }
    *data = it->second.found[it->second.next++];
    return 0;
}

int _findclose(std::intptr_t handle) {
    std::lock_guard<std::mutex> lock(g_search_mutex);
    if (g_searches.erase(handle) == 0) {
        errno = EINVAL;
        return -1;
    }
    return 0;
}

namespace w32 {

std::FILE* fopen(const char* path, const char* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    // Windows' "t" (text) and "b" are the same on this machine; "c"/"n" commit flags are dropped.
    std::string m;
    // "rt" becomes "r" and "wbc" becomes "wb".
    for (const char* c = mode; *c; ++c)
        if (*c != 't' && *c != 'c' && *c != 'n') m += *c;
    return std::fopen(host_path(path).c_str(), m.c_str());
}

int remove(const char* path) { return std::remove(host_path(path).c_str()); }

int rename(const char* old_path, const char* new_path) {
    return std::rename(host_path(old_path).c_str(), host_path(new_path).c_str());
}

}  // namespace w32
