#pragma once
// Processes: start, wait, exit codes and end.
#include <string>
#include <vector>

#include "w32/types.h"

#define CREATE_NEW_CONSOLE 0x00000010u
#define STARTF_USESHOWWINDOW 0x00000001u
#define SW_HIDE 0

// The fields the system's code sets; the console title and window state are ignored, the new
// process keeps this process's standard streams.
struct STARTUPINFOA {
    DWORD cb;
    LPSTR lpTitle;
    DWORD dwFlags;
    WORD wShowWindow;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;  // waits and closes like hProcess
    DWORD dwProcessId;
    DWORD dwThreadId;
};

// Starts a program. The program is `application` or, when that is null, the first word of
// `command_line`; it is mapped with w32::host_path, and a name ending ".exe" that does not exist
// is tried without it. The program's arguments are `command_line` split as Windows' C run-time
// splits it (w32::command_line_args); with no command line, the program name alone. Handles are
// never inherited; a null environment and folder keep this process's. Errors:
// ERROR_INVALID_PARAMETER (no program, an environment block or CREATE_SUSPENDED),
// ERROR_FILE_NOT_FOUND (no such program), ERROR_ACCESS_DENIED (not executable).
// The ended process is always reaped, whether or not anybody waits for it.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line, SECURITY_ATTRIBUTES* process_attributes,
                    SECURITY_ATTRIBUTES* thread_attributes, BOOL inherit_handles, DWORD flags,
                    LPVOID environment, LPCSTR current_directory, STARTUPINFOA* startup_info,
                    PROCESS_INFORMATION* info);

// STILL_ACTIVE (259) while the process runs, then its exit code (a code given to
// TerminateProcess; 128 + the signal number for a process ended by another signal).
BOOL GetExitCodeProcess(HANDLE h, DWORD* exit_code);

// Kills the process; its exit code becomes `exit_code`. FALSE with ERROR_ACCESS_DENIED when it
// has already ended.
BOOL TerminateProcess(HANDLE h, UINT exit_code);

// Flushes the standard streams, gives up this process's named objects (a mutex it owns becomes
// abandoned) and ends the process at once, without running destructors or exit handlers.
[[noreturn]] void ExitProcess(UINT exit_code);

DWORD GetCurrentProcessId();

namespace w32 {

// The arguments of a Windows command line, split as the C run-time splits it: the first
// (the program) ends at the first blank or is quoted without escapes; in the others, blanks
// outside quotes separate, 2n backslashes before a quote give n and the quote toggles quoting,
// 2n+1 give n and a literal quote, other backslashes are literal, and "" inside quotes gives ".
std::vector<std::string> command_line_args(const char* command_line);

}  // namespace w32
