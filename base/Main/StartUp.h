#pragma once
// The start-up and the end shared by the resident base and the launcher's own run.
#include "w32/types.h"

// Exit codes of the base programs.
enum BaseExitCode : DWORD {
    BASE_EXIT_NORMAL = 0,
    BASE_EXIT_SOCKET = 1,
    BASE_EXIT_FILE_IF = 2,
    BASE_EXIT_INIT_AP = 3,
    BASE_EXIT_POOL = 5,
    BASE_EXIT_EVENTS = 6,
    BASE_EXIT_LINKS = 7,
};

// The start steps that can fail, each answering 1 on success. The programs run the defaults;
// tests replace one to see the programs' answer to its failure.
struct BaseSteps {
    int (*socketStart)();  // Winsock and the link ports
    int (*fileStart)();    // the file interface
    int (*initAp)();       // the application modules and tasks
    int (*createPool)();   // the object-memory pool
};
const BaseSteps& DefaultBaseSteps();

// Starts the in-memory trace with the program's file stem and applies [TraceMode] of
// WoxDataCheck.ini: "GetTrace" exactly "Yes" switches the trace on with file output, "OnMemory"
// exactly "Yes" keeps the lines in memory until the end. Without "GetTrace" the trace is off.
void StartTrace(const char* fileStem);

// Kw_Init, then the socket layer, the file interface and INIT_AP. Answers 0 when all started,
// else the exit code of the failed step (1, 2 or 3) after setting the checker's error-exit event.
DWORD StartModules(const BaseSteps& steps);

// The end of a run: traces the exit code, asks the logon manager to log off and waits up to
// 49 x 100 ms for it, then writes out the trace.
void EndBase(DWORD exitCode);
