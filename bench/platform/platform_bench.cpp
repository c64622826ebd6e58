// Flag set/wait round trips between two tasks, and allocation from the pools.
#include "MemoryAllocator/CDRamAlloc.h"
#include "platform/CmmBlock.h"
#include "platform/KwOsInterface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPing = 50;
constexpr int kPong = 51;
// All bits set; the round trips send 1, 2, 3 and so on, so a counted value does not reach it in
// practice.
constexpr std::uintptr_t kStop = ~std::uintptr_t{0};

// The echo task: answers every value set on the ping flag on the pong flag.
void echo(void*) {
    const std::uint16_t ping = kPing;
    for (;;) {
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        // A failed wait is simply tried again, so only kStop ends the task.
        if (!OSWaitAnyEvent(1, 1, &ping, KW_FOREVER, &fired, &value, nullptr, 1)) continue;
        // The answer goes out before the stop test, so kStop is echoed too and the sender can wait
        // for it.
        Kw_SetFlag(2, kPong, value, KW_FLAG_ASSIGN, nullptr, 1);
        if (value == kStop) return;
    }
}

// Starts the layer once per process; a failure is remembered, and later benchmarks skip as well.
bool layer() {
    static const bool ready = [] {
        Kw_Init(nullptr, 0);
        return Kw_CreateFlag(kPing, kPong, KW_ATTR_ONE, nullptr, 1) == 1 && CMM_Init_Mem(nullptr) == 1;
    }();
    return ready;
}

void BM_FlagRoundTrip(benchmark::State& state) {
    if (!layer()) return state.SkipWithError("layer not started");
    std::uint16_t task = 0;
    // Each call of the benchmark starts its own echo task, which the kStop exchange after the loop
    // ends.
    Kw_CreateTask(1, echo, nullptr, 98, 0, &task, nullptr, 1);
    const std::uint16_t pong = kPong;
    std::uintptr_t sent = 0;
    for (auto _ : state) {
        Kw_SetFlag(1, kPing, ++sent, KW_FLAG_ASSIGN, nullptr, 1);
        std::uint16_t fired = 0;
        std::uintptr_t value = 0;
        OSWaitAnyEvent(1, 1, &pong, KW_FOREVER, &fired, &value, nullptr, 1);
        benchmark::DoNotOptimize(value);
    }
    Kw_SetFlag(1, kPing, kStop, KW_FLAG_ASSIGN, nullptr, 1);
    std::uint16_t fired = 0;
    std::uintptr_t value = 0;
    // Takes the echo of kStop off the pong flag, so that it is not left for the next run's first
    // wait.
    OSWaitAnyEvent(1, 1, &pong, KW_FOREVER, &fired, &value, nullptr, 1);
    state.SetItemsProcessed(state.iterations());
}
// Part of each round trip runs in the other task, which this thread's CPU time would miss.
BENCHMARK(BM_FlagRoundTrip)->UseRealTime();

void BM_PoolAlloc(benchmark::State& state) {
    if (!layer()) return state.SkipWithError("layer not started");
    CDRamAlloc* dram = CDRamAlloc::GetInstance();
    ERROR_INFO err{};
    dram->CreatePool(&err);
    const auto size = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        void* p = dram->Alloc(size);
        benchmark::DoNotOptimize(p);
        // Freed within the iteration, so at most one block of this loop is out at a time.
        dram->Free(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolAlloc)->Arg(64)->Arg(4096);

void BM_MessageBlocks(benchmark::State& state) {
    if (!layer()) return state.SkipWithError("layer not started");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CmmBlock* chain = nullptr;
        CMM_Get_Mem(1, CMM_POOL_LARGE, count, &chain, nullptr);
        CMM_Free_Mem(chain, nullptr);
    }
    // Counts blocks, not calls: 1000 iterations with 16 blocks are 16000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MessageBlocks)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
