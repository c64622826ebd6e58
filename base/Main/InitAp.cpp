#include "base/Main/InitAp.h"

#include "base/Main/ApEntries.h"
#include "base/Platform/BaseConsole.h"
#include "base/Platform/PlatformStart.h"
#include "platform/KwOsInterface.h"

#include <cstdint>

namespace {

// How a module's initialisation reports success.
enum class Answer { One, Positive, None };

struct ModuleInit {
    int (*init)(ERROR_INFO*);
    Answer answer;
    const char* message;  // printed when it fails
};

int ZdmInit(ERROR_INFO* status) {
    ZDM_Init(status);
    return 1;
}

// In calling order; the socket-package task is created before the module links start.
constexpr ModuleInit kBeforeLinks[] = {
    {COMAPI_Init, Answer::One, "COMAPI_Init ERROR!!"},
    {GRPB_Init, Answer::Positive, "GRPB_Init ERROR!!"},
    {BIR_Init, Answer::Positive, "BIR_Init ERROR!!"},
    {BIRB_Init, Answer::One, "BIRB_Init ERROR!!"},
    {ZUM_Init, Answer::Positive, "ZUM_Init ERROR!!"},
    {ZdmInit, Answer::None, nullptr},
    {COMC_Root, Answer::One, "COMC_Root() ERROR!!"},
    {ZIBPC_Init, Answer::Positive, "ZIBPC_Init ERROR!!"},
    {COMP_CmmRoot, Answer::One, "COMP_CmmRoot() ERROR!!"},
};
constexpr ModuleInit kLinks = {BMCC_Init, Answer::One, "BMCC_Init() ERROR!!"};

struct ApTask {
    KwTaskEntry entry;
    std::uint32_t stack;
};
constexpr ApTask kSocketTask = {CompCmmMain, 8192};
// Created after the module links, so that a task that serves modules finds the link tables ready.
constexpr ApTask kTasksAfterLinks[] = {
    {GRPB_Main, 4096},    {BIR_Task, 8192},     {ZUM_Main, 8192},     {ZDM_Main, 4096},    {COMC_CmdMain, 4096},
    {COMC_CntMain, 8192}, {COMC_MoiMain, 8192}, {ZIBPC_Main, 8192},   {MNT_Main, 4096},
};

bool Start(const ModuleInit& m) {
    ERROR_INFO status{};
    const int r = m.init(&status);
    const bool ok = m.answer == Answer::None || (m.answer == Answer::One ? r == 1 : r > 0);
    if (!ok) BasePrintf("%s\n", m.message);
    return ok;
}

// The answer of a task creation is not used.
void Create(const ApTask& t) {
    std::uint16_t id = 0;
    Kw_CreateTask(1, t.entry, nullptr, kApTaskPriority, t.stack, &id, nullptr, 0);
}

}  // namespace

int INIT_AP() {
    if (BasePlatformStart() <= 0) return 0;
    for (const ModuleInit& m : kBeforeLinks)
        if (!Start(m)) return 0;
    Create(kSocketTask);
    if (!Start(kLinks)) return 0;
    for (const ApTask& t : kTasksAfterLinks) Create(t);
    return 1;
}
