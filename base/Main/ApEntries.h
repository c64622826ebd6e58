#pragma once
// Entries of the application modules that the start-up and the run loop call. Each module
// defines its own in its folder (base/<module>/); the start-up calls them in the fixed order of
// INIT_AP. The initialisations take a status that the caller provides and does not read.
#include "platform/ErrorInfo.h"

#include <cstdint>

// Module initialisations, in the order INIT_AP calls them.
int COMAPI_Init(ERROR_INFO* status);   // 1 started
int GRPB_Init(ERROR_INFO* status);     // > 0 started
int BIR_Init(ERROR_INFO* status);      // > 0 started
int BIRB_Init(ERROR_INFO* status);     // 1 started
int ZUM_Init(ERROR_INFO* status);      // > 0 started
void ZDM_Init(ERROR_INFO* status);     // its own failures go to the fatal-error report
int COMC_Root(ERROR_INFO* status);     // 1 started
int ZIBPC_Init(ERROR_INFO* status);    // > 0 started
int COMP_CmmRoot(ERROR_INFO* status);  // 1 started
int BMCC_Init(ERROR_INFO* status);     // 1 started; also starts the module-link server

// Application task entries (Kw_CreateTask, no argument).
void CompCmmMain(void* unused);
void GRPB_Main(void* unused);
void BIR_Task(void* unused);
void ZUM_Main(void* unused);
void ZDM_Main(void* unused);
void COMC_CmdMain(void* unused);
void COMC_CntMain(void* unused);
void COMC_MoiMain(void* unused);
void ZIBPC_Main(void* unused);
void MNT_Main(void* unused);

// Module links: 1 when every link listens or is connected; the reset after a run pushes every
// link that is still connected through a close and a new listen.
int IsConnectionReady();
void BMCC_ResetLinks();

// Logon manager: the logoff request of the ending process, and its logoff-complete flag (0 or 1);
// the wait of at most `ms` that ends when the flag is set.
int ZUM_RequestLogoff(ERROR_INFO* status);
int ZUM_IsLogoffComplete();
int ZUM_WaitLogoffComplete(std::uint32_t ms);
