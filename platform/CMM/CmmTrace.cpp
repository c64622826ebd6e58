/*
 * Creates and deletes the semaphores of the trace and the log, whose calls do nothing here, and
 * gives the fixed names of the modules.
 */
#include "platform/CmmTrace.h"

#include "platform/KwOsInterface.h"

namespace {

// Indexed by module ID, with names padded to eight characters. Entry 0 is the blank name that
// TRS_ModuleName gives for an ID past the end, so a new name goes at its ID and TRS_MODULE_IDS
// grows with it.
constexpr const char* kNames[TRS_MODULE_IDS + 1] = {
    "        ", "BMCP_B  ", "BMCC_B  ", "ZDM     ", "ZUM     ", "ZIBPC   ", "COMC_CMD", "COMC_CTL", "COMC_MOI",
    "COMP    ", "COMAPI_B", "INIT_AP ", "CAPI_APB", "BIR_AP  ", "BMCP_M  ", "BMCC_M  ", "COMAPI_M", "JOBAPI  ",
    "LINEAPI ", "MOI     ", "CAPI_APM", "BIM     ", "BASEFILE", "GROUPAPB", "GROUPAPM"};

}  // namespace

void TRS_Init() {
    Kw_CreateSem(TRS_TRACE_SEM, TRS_TRACE_SEM, nullptr, 0);
    Kw_CreateSem(TRS_LOG_SEM, TRS_LOG_SEM, nullptr, 0);
}

void TRS_Term() {
    Kw_DeleteSem(TRS_TRACE_SEM, TRS_TRACE_SEM, nullptr, 0);
    Kw_DeleteSem(TRS_LOG_SEM, TRS_LOG_SEM, nullptr, 0);
}

// Both switches stay off in this system, so the trace and the log return at once.
void TRS_TraceBlock(std::uint16_t, std::uint16_t, const CmmBlock*) {}
void TRS_SysLog(std::uint16_t, const char*) {}

const char* TRS_ModuleName(std::uint16_t moduleId) { return kNames[moduleId <= TRS_MODULE_IDS ? moduleId : 0]; }
