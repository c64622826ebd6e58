/*
 * Starts, watches and ends the base as a separate process and signals with it through three named
 * events. Start lets Prepare fetch the launcher path and the events, creates the process and waits
 * for its answer; Stop sets the exit event and polls the exit code. Both terminate a process that
 * still runs when they give up. The start and error-exit events are closed once Start has its
 * answer, while the exit event is kept for Stop.
 */
#include "VirtualModule/CYebWoxBaseEx.h"

#include "VirtualModule/IniAccess.h"
#include "VirtualModule/StartStatus.h"
#include "VirtualModule/VirtualModuleSettings.h"
#include "platform/Trace.h"
#include "w32/handle.h"
#include "w32/sync.h"
#include "w32/thread.h"

#include <cstring>

CYebWoxBaseEx* g_pYebWoxBaseEx = nullptr;

namespace {

constexpr const char* kStartEvent = "YEB_EV_START_WOXBASE";
constexpr const char* kErrExitEvent = "YEB_EV_ERREXIT_WOXBASE";
constexpr const char* kExitEvent = "YEB_EV_EXIT_WOXBASE";

// Opens the local event, creating it (auto-reset, clear) when it does not exist yet.
HANDLE OpenOrCreateEvent(const char* name) {
    // Opening comes first so that an event the other process has already made is shared; only a
    // missing name leads to a new one.
    HANDLE h = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
    if (h == nullptr && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_INVALID_NAME))
        h = CreateEventA(nullptr, FALSE, FALSE, name);
    return h;
}

void CloseAndClear(HANDLE* h) {
    if (*h != nullptr) CloseHandle(*h);
    *h = nullptr;
}

// The time between two polls of the base process's end: the poll period, or less when the process
// ends within it.
void PauseUnlessEnded(HANDLE process) { WaitForSingleObject(process, vmodule::Settings().pollMs); }

}  // namespace

CYebWoxBaseEx::CYebWoxBaseEx()
    : m_launcherPath{}, m_process{}, m_exitEvent(nullptr), m_startEvent(nullptr),
      m_errExitEvent(nullptr) {
    // The newest object becomes the global one, replacing an earlier pointer.
    g_pYebWoxBaseEx = this;
}

CYebWoxBaseEx::~CYebWoxBaseEx() {
    CloseStartEvents();
    CloseAndClear(&m_exitEvent);
    CloseProcess();
    // Cleared only while it still points here, so that destroying an older object does not unhook
    // a newer one.
    if (g_pYebWoxBaseEx == this) g_pYebWoxBaseEx = nullptr;
}

bool CYebWoxBaseEx::ProcessActive() const {
    // A process handle stays valid after the process has ended, so the exit code has to tell
    // whether it still runs.
    DWORD code = 0;
    return m_process.hProcess != nullptr && GetExitCodeProcess(m_process.hProcess, &code) &&
           code == STILL_ACTIVE;
}

void CYebWoxBaseEx::CloseStartEvents() {
    CloseAndClear(&m_startEvent);
    CloseAndClear(&m_errExitEvent);
}

void CYebWoxBaseEx::CloseProcess() {
    CloseAndClear(&m_process.hThread);
    CloseAndClear(&m_process.hProcess);
    // Also clears the process and thread ids, which CloseAndClear does not touch.
    m_process = {};
}

// A base left running would keep holding the link ports for the next run.
void CYebWoxBaseEx::EndStillRunningProcess() {
    if (!ProcessActive()) return;
    Trace("CYebWoxBaseEx: base did not end, ending it");
    TerminateProcess(m_process.hProcess, 1);
    // TerminateProcess only requests the end; the wait makes sure that the process is gone before
    // its handle is closed.
    WaitForSingleObject(m_process.hProcess, INFINITE);
}

// A false answer with kCauseNone in cause means that one of the events could not be opened or
// created.
bool CYebWoxBaseEx::Prepare(std::uint32_t* cause) {
    m_launcherPath[0] = '\0';
    cYebModuleIniAccess ini;
    *cause = ini.Init();
    if (*cause == vmodule::kCauseNone)
        *cause = ini.ReadPath("Data Check", "WOXBASE", vmodule::kCauseNoLauncher, m_launcherPath,
                              sizeof m_launcherPath);
    if (*cause != vmodule::kCauseNone) return false;

    if (m_startEvent == nullptr || m_errExitEvent == nullptr) {
        if (m_startEvent == nullptr) m_startEvent = OpenOrCreateEvent(kStartEvent);
        if (m_startEvent != nullptr && m_errExitEvent == nullptr)
            m_errExitEvent = OpenOrCreateEvent(kErrExitEvent);
        if (m_startEvent == nullptr || m_errExitEvent == nullptr) {
            // The two events are used as a pair, so a single one is not kept.
            CloseStartEvents();
            return false;
        }
    }
    if (m_exitEvent == nullptr) {
        m_exitEvent = OpenOrCreateEvent(kExitEvent);
        if (m_exitEvent == nullptr) {
            CloseStartEvents();
            return false;
        }
    }
    return true;
}

bool CYebWoxBaseEx::Start(int* stage, std::uint32_t* cause) {
    *stage = 0;
    *cause = vmodule::kCauseNone;
    // Prepare is skipped while the exit event and the path of an earlier start are still there.
    if ((m_exitEvent == nullptr || m_launcherPath[0] == '\0') && !Prepare(cause)) return false;

    // A base that already runs counts as started; stage stays 0 and nothing is waited for.
    if (ProcessActive()) {
        CloseStartEvents();
        return true;
    }
    // Releases the handles of a base that has ended, since CreateProcessA is about to overwrite
    // m_process.
    CloseProcess();

    *stage = 1;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.lpTitle = const_cast<char*>("Virtual Base");
    // Without this flag wShowWindow is ignored and the new console window would show.
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    if (!CreateProcessA(m_launcherPath, nullptr, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &si, &m_process)) {
        *cause = vmodule::kCauseProcess;
        CloseStartEvents();
        // Without the exit event the next Start goes through Prepare again and reads the path
        // anew.
        CloseAndClear(&m_exitEvent);
        m_process = {};
        return false;
    }

    bool started = false;
    // Reached when an earlier base ended by itself: its start closed these two events, and the
    // exit event it left behind made this call skip Prepare.
    if (m_startEvent == nullptr || m_errExitEvent == nullptr) {
        *cause = vmodule::kCauseEventsNotHeld;
    } else {
        // The process itself is waited for too: a base that ends without setting an event (a
        // crash, a kill) is handled as one that set the error-exit event, by its exit code,
        // instead of being waited for until the time is up.
        const HANDLE events[3] = {m_startEvent, m_errExitEvent, m_process.hProcess};
        // When several handles are signalled the lowest index is reported, so a base that set the
        // start event and ended at once still counts as started here.
        const DWORD r = WaitForMultipleObjects(3, events, FALSE, vmodule::Settings().startWaitMs);
        started = r == WAIT_OBJECT_0;
        *cause = r == WAIT_OBJECT_0 + 1 || r == WAIT_OBJECT_0 + 2 ? vmodule::kCauseProcess : vmodule::kCauseNoAnswer;
        if (started) *cause = vmodule::kCauseNone;
    }
    const bool errorExit = *cause == vmodule::kCauseProcess;
    CloseStartEvents();
    if (started) return true;

    if (errorExit) {
        *stage = 2;
        *cause = vmodule::kCauseNoAnswer;
        // The error-exit event can arrive while the process still runs, so its exit code is polled
        // for at most pollCount rounds. The code then becomes the cause; if none comes in time,
        // kCauseNoAnswer stays.
        for (std::uint32_t i = 0; i < vmodule::Settings().pollCount; ++i) {
            DWORD code = 0;
            if (!GetExitCodeProcess(m_process.hProcess, &code)) break;
            if (code != STILL_ACTIVE) {
                *cause = code;
                break;
            }
            PauseUnlessEnded(m_process.hProcess);
        }
    }
    // Must come before CloseProcess, which gives up the handle needed to end the process.
    EndStillRunningProcess();
    CloseAndClear(&m_exitEvent);
    CloseProcess();
    return false;
}

bool CYebWoxBaseEx::Stop(std::uint32_t* cause) {
    *cause = vmodule::kCauseNone;
    // A base that is not running, or was never started, counts as stopped; only the leftover
    // handles are closed.
    if (!ProcessActive()) {
        CloseAndClear(&m_exitEvent);
        CloseProcess();
        return true;
    }
    bool ended = false;
    if (m_exitEvent != nullptr && SetEvent(m_exitEvent)) {
        // The wait lasts at most about pollCount times pollMs, and ends early when the process
        // does.
        for (std::uint32_t i = 0; i < vmodule::Settings().pollCount && !ended; ++i) {
            DWORD code = 0;
            if (!GetExitCodeProcess(m_process.hProcess, &code)) break;
            ended = code != STILL_ACTIVE;
            if (!ended) PauseUnlessEnded(m_process.hProcess);
        }
    }
    // A base that had to be terminated is gone too, yet the answer is false with kCauseNotEnded,
    // so the caller can tell a forced end from an orderly one.
    if (!ended) {
        *cause = vmodule::kCauseNotEnded;
        EndStillRunningProcess();
    }
    CloseAndClear(&m_exitEvent);
    CloseProcess();
    return ended;
}
