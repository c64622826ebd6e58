// Processes: start through posix_spawn, a reaper thread per child, exit codes and the end.
#include "w32/process.h"

#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "named_region.h"
#include "w32/path.h"

// Handed to posix_spawn, so that a child inherits this process's environment.
extern char** environ;

namespace w32::detail {
namespace {

// A started process; signalled once it has ended and been reaped.
class ProcessObj : public Waitable {
public:
    explicit ProcessObj(pid_t p) : pid(p) {}
    bool signaled(const Caller&) override { return ended; }
    const pid_t pid;
    // Under local_lock().
    bool ended = false;
    // Stays STILL_ACTIVE until reap() stores the final code together with `ended`.
    DWORD exit_code = STILL_ACTIVE;
    // Set by TerminateProcess, so that reap() reports the code asked for there instead of one made
    // from the signal.
    bool terminated = false;
    DWORD terminate_code = 0;
};

// Waits for the child's end, so that none is left behind as a zombie, and signals its handle.
void reap(std::shared_ptr<ProcessObj> p) {
    int status = 0;
    pid_t r;
    do r = ::waitpid(p->pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // Taken only after waitpid returns; holding it during the wait would block every user of the
    // lock for the child's lifetime.
    std::lock_guard<std::mutex> lk(local_lock());
    // A normal exit gives its low eight bits, so exit(300) reads as 44. Death by SIGKILL gives 128
    // + 9 = 137, unless TerminateProcess had left its own code.
    if (r < 0)
        p->exit_code = 0;  // reaped elsewhere: the code is lost
    else if (WIFEXITED(status))
        p->exit_code = static_cast<DWORD>(WEXITSTATUS(status));
    else
        p->exit_code = p->terminated ? p->terminate_code : 128u + static_cast<DWORD>(WTERMSIG(status));
    // Set after the code and under the same lock, so whoever sees `ended` also sees the final
    // code.
    p->ended = true;
    wake_waiters(*p);
}

// On null the error is already set, so callers just return FALSE.
std::shared_ptr<ProcessObj> process_of(HANDLE h) {
    auto p = handle_object_as<ProcessObj>(h);
    if (!p) SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

bool is_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host path of a program name; "name.exe" falls back to "name".
std::string program_path(const std::string& name) {
    std::string path = host_path(name.c_str());
    // The suffix is compared regardless of case. If neither "run.exe" nor "run" is a file, the
    // answer keeps the suffix and CreateProcessA then reports file not found.
    if (is_file(path) || path.size() < 4 || ::strcasecmp(path.c_str() + path.size() - 4, ".exe") != 0) return path;
    const std::string bare = path.substr(0, path.size() - 4);
    return is_file(bare) ? bare : path;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace
}  // namespace w32::detail

using namespace w32::detail;

BOOL CreateProcessA(LPCSTR application, LPSTR command_line, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL,
                    DWORD flags, LPVOID environment, LPCSTR current_directory, STARTUPINFOA*,
                    PROCESS_INFORMATION* info) {
    // A custom environment or a suspended start is refused rather than ignored.
    if (!info || environment || (flags & CREATE_SUSPENDED)) return fail(ERROR_INVALID_PARAMETER);
    std::vector<std::string> args = command_line ? w32::command_line_args(command_line) : std::vector<std::string>{};
    // An explicit application decides which file runs, while argv[0] still comes from the command
    // line if there is one.
    const std::string name = application ? application : args.empty() ? "" : args.front();
    if (name.empty()) return fail(ERROR_INVALID_PARAMETER);
    if (args.empty()) args.push_back(name);
    const std::string path = program_path(name);
    if (!is_file(path)) return fail(ERROR_FILE_NOT_FOUND);
    if (::access(path.c_str(), X_OK) != 0) return fail(ERROR_ACCESS_DENIED);

    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // has returned.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (current_directory)
        ::posix_spawn_file_actions_addchdir_np(&actions, w32::host_path(current_directory).c_str());
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    // A child inherits the signal mask of the spawning thread, even across exec; the empty mask
    // lets it start with no signal blocked.
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    ::posix_spawn_file_actions_destroy(&actions);
    if (err) return fail(err == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);

    auto p = std::make_shared<ProcessObj>(pid);
    // The reaper holds its own reference, so the child is still reaped after the caller has closed
    // both handles.
    std::thread(reap, p).detach();
    info->hProcess = w32::new_handle(p);
    // There is no separate thread object: a wait on this handle also ends when the process does.
    // It is a second handle, closed on its own.
    info->hThread = w32::new_handle(p);
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* exit_code) {
    const auto p = process_of(h);
    if (!p) return FALSE;
    if (!exit_code) return fail(ERROR_INVALID_PARAMETER);
    // A running process is no failure here: the answer is TRUE with STILL_ACTIVE.
    std::lock_guard<std::mutex> lk(local_lock());
    *exit_code = p->ended ? p->exit_code : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE h, UINT exit_code) {
    const auto p = process_of(h);
    if (!p) return FALSE;
    std::lock_guard<std::mutex> lk(local_lock());
    if (p->ended) return fail(ERROR_ACCESS_DENIED);
    // Flag and code are stored under the lock that reap() needs to read them, so it cannot see one
    // without the other.
    p->terminated = true;
    p->terminate_code = exit_code;
    ::kill(p->pid, SIGKILL);  // not reaped yet, so the pid is still this child's
    return TRUE;
}

void ExitProcess(UINT exit_code) {
    // _exit neither flushes stdio nor runs destructors or atexit handlers, so buffered output and
    // named objects are dealt with by hand first.
    std::fflush(nullptr);
    release_named_holds();
    ::_exit(static_cast<int>(exit_code));
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
