/*
 * Maps an errno value to a Win32 error code through a fixed table, and passes the current errno
 * through it to SetLastError for file calls that failed.
 */
#include "error_map.h"

#include <cerrno>

namespace w32::detail {

DWORD win32_error_from_errno(int err) {
    struct Row {
        int err;
        DWORD code;
    };
    static constexpr Row kRows[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},   {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},    {EPERM, ERROR_ACCESS_DENIED},
        {EISDIR, ERROR_ACCESS_DENIED},    {EEXIST, ERROR_ALREADY_EXISTS},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, {EINVAL, ERROR_INVALID_PARAMETER},
        {ENAMETOOLONG, ERROR_INVALID_PARAMETER}, {EBADF, ERROR_INVALID_HANDLE},
    };
    for (const Row& r : kRows)
        if (r.err == err) return r.code;
    // An errno without a row, such as ENOSPC, also reads as access denied.
    return ERROR_ACCESS_DENIED;
}

BOOL fail_with_errno() {
    SetLastError(win32_error_from_errno(errno));
    return FALSE;
}

}  // namespace w32::detail
