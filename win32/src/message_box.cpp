/*
 * Prints message boxes as lines on stderr, and judges from a file's first bytes whether to report
 * version information for it.
 */
#include "w32/message_box.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "w32/module.h"
#include "w32/resource_format.h"

// Answers IDOK at once, whatever buttons were asked for.
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
    std::fflush(stderr);
    return IDOK;
}

DWORD GetFileVersionInfoSizeA(LPCSTR file_name, DWORD* handle) {
    if (handle) *handle = 0;
    const std::string file = w32::module_file(file_name);
    char head[8] = {};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 8 bytes fails this read and is also reported as not found.
    if (file.empty() || !in.read(head, sizeof head)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // ELF objects and resource containers are ours; anything else carries no version.
    if (std::memcmp(head, "\x7f" "ELF", 4) == 0 ||
        std::memcmp(head, w32::rsrc::kMagic, sizeof w32::rsrc::kMagic) == 0)
        return 64;
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}
