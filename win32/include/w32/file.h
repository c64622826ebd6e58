#pragma once
// Files and folders through the path mapping of w32/path.h. The process's working directory is
// never changed by any of these calls.
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "w32/types.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// Folder and file calls; they answer FALSE (INVALID_FILE_ATTRIBUTES) and set the last error on
// failure. MoveFileA fails when the new name already exists, as on Windows.
BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* security);
DWORD GetFileAttributesA(LPCSTR path);
BOOL DeleteFileA(LPCSTR path);
BOOL MoveFileA(LPCSTR existing, LPCSTR new_name);

// Run-time library calls: mode 0 exists, 2 writable, 4 readable, 6 both. _access_s answers 0 or
// the errno value, _access 0 or -1 (errno set), _mkdir 0 or -1 (errno set).
int _access_s(const char* path, int mode);
int _access(const char* path, int mode);
int _mkdir(const char* path);

// Directory search. The pattern's last component may hold "*" and "?" (matched without regard to
// case, "*.*" matches every name); "." and ".." are listed for a folder, as on Windows.
#define _A_NORMAL 0x00u
#define _A_RDONLY 0x01u
#define _A_SUBDIR 0x10u
#define _A_ARCH 0x20u
using _fsize_t = std::uint32_t;
struct _finddata_t {
    unsigned attrib;
    std::time_t time_create;
    std::time_t time_access;
    std::time_t time_write;
    _fsize_t size;
    char name[MAX_PATH];
};
// _findfirst answers a search handle or -1 (errno ENOENT) when nothing matches; _findnext answers
// 0 or -1 at the end; _findclose answers 0 or -1 for an unknown handle.
std::intptr_t _findfirst(const char* pattern, _finddata_t* data);
int _findnext(std::intptr_t handle, _finddata_t* data);
int _findclose(std::intptr_t handle);

namespace w32 {

// The run-time library's stream and file calls with Windows paths.
std::FILE* fopen(const char* path, const char* mode);
int remove(const char* path);
int rename(const char* old_path, const char* new_path);

}  // namespace w32
