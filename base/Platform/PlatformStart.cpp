/*
 * Brings up the trace, the message memory and the timers in that order, stopping at the first
 * failure without undoing earlier steps.
 */
#include "base/Platform/PlatformStart.h"

#include "base/Platform/BaseConsole.h"
#include "base/Platform/TrsControl.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTimer.h"
#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

int BasePlatformStart() {
    TRS_Init();
    TRS_PrepareBuffers();
    ERROR_INFO status{};
    if (CMM_Init_Mem(&status) != 1) {
        BasePrintf("CMM_Init_Mem() ERROR!!\n");
        return 0;
    }
    if (TIM_InitialTimer(&status) != 1) {
        BasePrintf("TIM_InitialTimer() ERROR!!\n");
        return 0;
    }
    std::uint16_t task = 0;
    // Comes last, so the timer task cannot run before the timers are initialised.
    Kw_CreateTask(1, TIM_TimerTask, nullptr, kTimerTaskPriority, kTimerTaskStack, &task, nullptr, 0);
    return 1;
}
