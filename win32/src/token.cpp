/*
 * Answers privilege requests without changing any privilege: the token handle wraps an object that
 * adds no data of its own, and every non-null name gets the same LUID.
 */
#include "w32/token.h"

#include <memory>

#include "w32/handle.h"

namespace {
class Token : public w32::HandleObject {};
}  // namespace

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)); }

BOOL OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *token = w32::new_handle(std::make_shared<Token>());
    return TRUE;
}

BOOL LookupPrivilegeValueA(LPCSTR, LPCSTR name, LUID* luid) {
    if (!name || !luid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *luid = LUID{12, 0};
    return TRUE;
}

BOOL AdjustTokenPrivileges(HANDLE, BOOL, TOKEN_PRIVILEGES*, DWORD, TOKEN_PRIVILEGES*,
                           DWORD* return_length) {
    if (return_length) *return_length = 0;
    // Callers check the last error even after TRUE, because a partial adjustment also returns
    // TRUE; a stale code would read as failure.
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
