/*
 * Brings the module's communication stack up in one fixed order and takes it down again. Start
 * sets the identity, then runs the layers from message pools and timers up to the command layer,
 * and stops at the first failure. The destructor is the only clean-up, so a failed Start leaves
 * what it took to the deletion of the object. The manager of the tasks lives in a global that the
 * constructor fills and the destructor empties.
 */
#include "VirtualModule/CYebWoxModule.h"

#include "RUV/BMCC/Bmcc.h"
#include "RUV/BMCC/BmccDataApiLink.h"
#include "RUV/BMCP/BmcpLink.h"
#include "RUV/COMAPI/Comapi.h"
#include "RUV/DATAAPI/DataApiChannel.h"
#include "Socket/CommSocket.h"
#include "VirtualModule/CYebThreadMng.h"
#include "VirtualModule/ModuleIdentity.h"
#include "VirtualModule/StartStatus.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

#include <cstdio>

CYebWoxModule* g_pYebWoxModule = nullptr;

namespace {

// Semaphores of the base information and base file services of the module.
constexpr int kSemBimFirst = 176, kSemBimLast = 177;
constexpr int kSemBaseFileFirst = 180, kSemBaseFileLast = 181;
constexpr std::uint32_t kTaskEndWaitMs = 10000;

void TimerTask(void* arg) {
    ModuleTaskScope scope;
    TIM_TimerTask(arg);
}

bool StartTimers() {
    if (!CMM_Init_Mem(nullptr)) {
        std::printf("CMM_Init_Mem() ERROR!!\n");
        return false;
    }
    if (!TIM_InitialTimer(nullptr)) {
        std::printf("TIM_InitialTimer() ERROR!!\n");
        return false;
    }
    std::uint16_t task = 0;
    if (!Kw_CreateTask(1, TimerTask, nullptr, 97, 2048, &task, nullptr, 1)) return false;
    RegisterModuleTask(task);
    return true;
}

// Turns a layer's int result into a bool for the chain in Start and prints the text on failure.
bool Step(int ok, const char* failure) {
    if (!ok) std::printf("%s", failure);
    return ok != 0;
}

}  // namespace

CYebWoxModule::CYebWoxModule() {
    if (g_pYebThreadMng == nullptr) g_pYebThreadMng = new CYebThreadMng;
    g_pYebWoxModule = this;
}

CYebWoxModule::~CYebWoxModule() {
    BMCP_ShutdownLinks();
    if (g_pYebThreadMng) g_pYebThreadMng->EndAllTasks();
    // Tasks get up to 10 seconds to end before the pools, semaphores and timers they may still use
    // are released below.
    WaitModuleTasksEnded(kTaskEndWaitMs);
    delete g_pYebThreadMng;
    g_pYebThreadMng = nullptr;
    BMCC_Term();
    Kw_DeleteSem(kSemBaseFileFirst, kSemBaseFileLast, nullptr, 0);
    Kw_DeleteSem(kSemBimFirst, kSemBimLast, nullptr, 0);
    COMAPI_Term();
    TIM_TermTimer(nullptr);
    CMM_Term_Mem(nullptr);
    TRS_Term();
    if (g_pYebWoxModule == this) g_pYebWoxModule = nullptr;
}

bool CYebWoxModule::Start(std::uint32_t* cause) {
    *cause = vmodule::kCauseNone;
    vmodule::SetModuleIdentity(1, 1);
    CommInit(nullptr);
    TRS_Init();
    ERROR_INFO st{};
    // The && chain stops at the first failing step. The steps written with a trailing "true" have
    // their results ignored, so they cannot fail the start.
    const bool ok = StartTimers() && Step(COMAPI_Init(&st), "COMAPI_Init() ERROR!!\n") &&
                    (Kw_CreateSem(kSemBimFirst, kSemBimLast, nullptr, 1), true) &&
                    (Kw_CreateSem(kSemBaseFileFirst, kSemBaseFileLast, nullptr, 1), true) &&
                    (AttachDataApiLink(), DATAAPI_Init(kDataApiJob), DATAAPI_Init(kDataApiLine), true) &&
                    Step(BMCC_Init(0, &st), "BMCC_Init() ERROR!!\n");
    if (!ok) {
        *cause = vmodule::kCauseCommStart;
        return false;
    }
    // The cause is still kCauseNone here, so a flag that cannot be set answers false with cause 0.
    return Kw_SetFlag(100, kBmcpBusResetFlag, 0, KW_FLAG_OR, nullptr, 1) == 1;
}
