#pragma once
// The base controller: starts the base program as a hidden process, waits for its start or
// error-exit event, and tells it to exit through "YEB_EV_EXIT_WOXBASE".
#include "w32/process.h"
#include "w32/types.h"

#include <cstdint>

class CYebWoxBaseEx {
public:
    CYebWoxBaseEx();
    virtual ~CYebWoxBaseEx();

    // Reads the launcher path and opens (or creates) the three events. false with the cause
    // (0x1001 to 0x1003, or 0 when an event cannot be had).
    bool Prepare(std::uint32_t* cause);
    // Starts the base unless the one started before still runs. false with the stage
    // (0 preparation, 1 creation and wait, 2 the base reported a failed start) and the cause.
    bool Start(int* stage, std::uint32_t* cause);
    // Tells a running base to exit and waits for its end; a base that does not end in time is
    // ended and the stop answers false with 0x5001.
    bool Stop(std::uint32_t* cause);

private:
    bool ProcessActive() const;
    void CloseStartEvents();
    void CloseProcess();
    void EndStillRunningProcess();

    char m_launcherPath[260];
    PROCESS_INFORMATION m_process;
    HANDLE m_exitEvent;
    HANDLE m_startEvent;
    HANDLE m_errExitEvent;
};

// The base controller (null while there is none).
extern CYebWoxBaseEx* g_pYebWoxBaseEx;
