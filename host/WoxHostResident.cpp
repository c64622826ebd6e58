/*
 * Starts a program detached and follows the resident base through two kinds of trace: the mark
 * file in the root, which tells whether the noted process lives, and the base's named objects.
 * StartResidentBase launches it by StartDetached and waits for one event to exist; EndResidentBase
 * sets another and waits for the marked process to go. Both waits poll with the same step and
 * limit.
 */
#include "WoxHostResident.h"

#include "WoxHostRuns.h"
#include "base/Main/BaseEvents.h"
#include "w32/handle.h"
#include "w32/sync.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace fs = std::filesystem;

namespace woxhost {
namespace {

constexpr const char kBaseMark[] = "WoxBaseEx.run";
constexpr auto kWaitStep = std::chrono::milliseconds(20);
constexpr int kWaitSteps = 1500;  // 30 s: a sanitizer build starts slowly on a loaded machine

fs::path CheckerFolder(const fs::path& root) { return root / "C" / "QeltTamlo" / "Client" / "DataChk"; }

// Whether the named object of the resident base exists in the root's namespace.
bool Opens(const char* name, bool mutex) {
    HANDLE h = mutex ? OpenMutexA(SYNCHRONIZE, FALSE, name) : OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    if (h == nullptr) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

bool StartDetached(const std::vector<std::string>& args, const fs::path& folder, const fs::path& mark) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild runs the program, so that it is nobody's child here and outlives this run.
        ::setsid();
        const pid_t program = ::fork();
        if (program != 0) {
            // Written before this process ends, and the caller waits for that end, so the mark has
            // been written when StartDetached returns.
            if (program > 0) MarkProcess(mark, program);
            ::_exit(program > 0 ? 0 : 1);
        }
        sigset_t none;
        // The signal mask is inherited through fork and exec; a blocked SIGTERM would keep
        // EndResidentBase from ending the job server.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // Reaps the process in between and learns only whether the second fork worked. A failed chdir
    // or execv shows later, when the marked process is gone.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ResidentBaseRuns(const fs::path& root) {
    return MarkedProcess(root / kBaseMark) != 0 && Opens(baseev::kSingleExecMutex, true);
}

bool StartResidentBase(const fs::path& root) {
    const fs::path program = CheckerFolder(root) / "WoxBaseEx";
    std::error_code ec;
    if (!fs::exists(program, ec)) {
        std::fprintf(stderr, "WoxHost: %s is missing: the root holds no resident base\n", program.c_str());
        return false;
    }
    if (!StartDetached({program.string()}, CheckerFolder(root), root / kBaseMark)) {
        std::fprintf(stderr, "WoxHost: cannot start %s\n", program.c_str());
        return false;
    }
    // It takes runs once its global start event exists; a refused start ends it at once.
    for (int i = 0; i < kWaitSteps; ++i) {
        std::this_thread::sleep_for(kWaitStep);
        // Gives up early when the program has gone, in place of using up all steps.
        if (MarkedProcess(root / kBaseMark) == 0) break;
        if (Opens(baseev::kGlobalStartEvent, false)) return true;
    }
    std::fprintf(stderr, "WoxHost: the resident base of %s did not start\n", root.c_str());
    return false;
}

bool EndResidentBase(const fs::path& root) {
    bool ended = false;
    if (MarkedProcess(root / kBaseMark) != 0) {
        HANDLE exit = OpenEventA(EVENT_MODIFY_STATE, FALSE, baseev::kHandlingExitEvent);
        if (exit != nullptr) {
            SetEvent(exit);
            CloseHandle(exit);
        }
        // The wait also runs when the event could not be opened: a base that ends by itself
        // meanwhile still counts as ended.
        for (int i = 0; i < kWaitSteps && !ended; ++i) {
            std::this_thread::sleep_for(kWaitStep);
            ended = MarkedProcess(root / kBaseMark) == 0;
        }
        if (!ended) std::fprintf(stderr, "WoxHost: the resident base of %s did not end\n", root.c_str());
    } else {
        std::fprintf(stderr, "WoxHost: no resident base runs for %s\n", root.c_str());
    }
    // MarkedProcess compares the start time too, so a process number since taken by another
    // program gives 0 and nothing is signalled. The server's turn comes after the wait, so that it
    // is not taken from a base that is still ending.
    if (const long server = MarkedProcess(root / kResidentServerMark)) ::kill(static_cast<pid_t>(server), SIGTERM);
    std::error_code ec;
    fs::remove(root / kBaseMark, ec);
    fs::remove(root / kResidentServerMark, ec);
    return ended;
}

}  // namespace woxhost
