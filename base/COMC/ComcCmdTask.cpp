// The command-distribution task: drains the host, module and base queues and routes each frame.
#include "base/COMC/COMC.h"

#include "platform/CmmTrace.h"
#include "platform/KwOsInterface.h"

namespace {

// Runs the loop that empties CMD's three queues. COMC_CmdMain waits for any of their flags, finds
// the kSources entry whose flag fired and gives each block of that queue to the paired route
// function. A failed wait or a flag outside the table is fatal.
constexpr std::uint16_t kWaiterCode = 10;

struct Source {
    ComcQueueId queue;
    void (*route)(CmmBlock*);
};
constexpr Source kSources[] = {
    {COMC_HOST_QUEUE, COMC_RouteFromHost},
    {COMC_MODULE_QUEUE, COMC_RouteFromModule},
    {COMC_BASE_QUEUE, COMC_RouteFromBase},
};

}  // namespace

void COMC_CmdMain(void*) {
    std::uint16_t flags[3];
    for (int i = 0; i < 3; ++i) flags[i] = static_cast<std::uint16_t>(COMC_Queue(kSources[i].queue).flag);
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        ERROR_INFO st{};
        if (!OSWaitAnyEvent(kWaiterCode, 3, flags, KW_FOREVER, &fired, &value, &st, 0)) COMC_Fatal();
        const Source* source = nullptr;
        for (int i = 0; i < 3; ++i)
            if (flags[i] == fired) source = &kSources[i];
        if (!source) COMC_Fatal();
        const ComcQueueInfo q = COMC_Queue(source->queue);
        CmmBlock* block = nullptr;
        // One wake can stand for several posted blocks, so the queue is emptied before the next
        // wait.
        while (COMC_TakeQueue(q.queue, &block, q.sem, nullptr)) {
            TRS_TraceBlock(kComcCmdKind, TRS_RECEIVED, block);
            source->route(block);
        }
    }
}
