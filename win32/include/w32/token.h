#pragma once
// Process token and privileges. There is no privilege to grant here: the calls succeed and do
// nothing (the system clock is never set, see w32/time.h).
#include "w32/types.h"

#define TOKEN_QUERY 0x0008u
#define TOKEN_ADJUST_PRIVILEGES 0x0020u
#define SE_PRIVILEGE_ENABLED 0x00000002u
#define SE_SYSTEMTIME_NAME "SeSystemtimePrivilege"

struct LUID {
    DWORD LowPart;
    LONG HighPart;
};
struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
};
struct TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
};

// Pseudo handle of the calling process (not to be closed).
HANDLE GetCurrentProcess();
// A token handle, closed with CloseHandle.
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
// Any privilege name answers a LUID.
BOOL LookupPrivilegeValueA(LPCSTR system_name, LPCSTR name, LUID* luid);
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disable_all, TOKEN_PRIVILEGES* new_state,
                           DWORD buffer_length, TOKEN_PRIVILEGES* previous_state,
                           DWORD* return_length);
