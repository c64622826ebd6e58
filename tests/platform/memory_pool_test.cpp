/*
 * Exercises the pool allocators through create, allocate, free and delete, and checks the reports
 * they trace on failure. GetInstance hands out shared objects, so a pool made in one test is still
 * there in the next unless it was deleted. Trace lines are counted before and after a call,
 * because the trace belongs to the whole process. The last test builds and destroys objects in
 * pool memory with PoolNew and PoolDelete.
 */
#include "MemoryAllocator/CDRamAlloc.h"
#include "MemoryAllocator/CPrgAlloc.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "Trace/TraceLogger.h"
#include "platform/KwOsInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Runs during static initialisation, so the OS layer is up before the first test body.
const bool g_layer = [] { return Kw_Init(nullptr, 0) == 1; }();

// Counts lines that end with exactly this text after two spaces; a longer text that merely starts
// with it doesn't match.
std::size_t count_lines(const std::string& text) {
    auto lines = TraceLogger::process().memory_lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("  " + text + "\n") != std::string::npos;
    }));
}

TEST(MemoryPool, LifeCycle) {
    ASSERT_TRUE(g_layer);
    ERROR_INFO err{};
    CDRamAlloc* dram = CDRamAlloc::GetInstance();
    ASSERT_NE(dram, nullptr);
    EXPECT_EQ(dram, CDRamAlloc::GetInstance());
    // Holds only while nothing has created this pool yet. The later tests leave it created, so
    // this test has to run before them.
    EXPECT_EQ(dram->Alloc(8), nullptr);  // no pool yet
    ASSERT_EQ(dram->CreatePool(&err), 1);
    const auto id = dram->PoolId();
    EXPECT_GE(id, 1);
    EXPECT_EQ(dram->CreatePool(&err), 1);
    EXPECT_EQ(dram->PoolId(), id);

    void* a = dram->Alloc(100);
    void* b = dram->Alloc(28);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    dram->Free(a);
    // The total is 100 + 28 = 128 although a was freed: Free doesn't lower it. A new pool starts
    // again from 0.
    EXPECT_EQ(dram->GetTotal(), 128u);

    EXPECT_EQ(dram->DeletePool(&err), 1);
    EXPECT_EQ(dram->PoolId(), -1);
    EXPECT_EQ(dram->Alloc(8), nullptr);
    dram->Free(nullptr);
    EXPECT_EQ(dram->DeletePool(&err), 1);
    ASSERT_EQ(dram->CreatePool(&err), 1);
    EXPECT_EQ(dram->GetTotal(), 0u);
    dram->Free(b);  // a block of the old pool is given back to the heap
}

TEST(MemoryPool, MissingStatusAndRegion) {
    CDRamAlloc* dram = CDRamAlloc::GetInstance();
    ERROR_INFO err{};
    ASSERT_EQ(dram->CreatePool(&err), 1);
    auto nulls = count_lines("****** Null Error ******");
    // Deleting without a status fails with one traced report, and the pool stays in place.
    EXPECT_EQ(dram->DeletePool(nullptr), 0);
    EXPECT_EQ(count_lines("****** Null Error ******"), nulls + 1);

    CPrgAlloc* odd = CPrgAlloc::GetInstance(1);
    ASSERT_NE(odd, nullptr);
    auto exceptions = count_lines("****** Exception Error ******");
    auto codes = count_lines("   ERRCODE :   EB0008");
    // Instance 1 exists but can't create its pool, which gives one report with code EB0008,
    // whereas instance 2 succeeds. For 6 there is no instance at all.
    EXPECT_EQ(odd->CreatePool(&err), 0);
    EXPECT_EQ(count_lines("****** Exception Error ******"), exceptions + 1);
    EXPECT_EQ(count_lines("   ERRCODE :   EB0008"), codes + 1);
    EXPECT_EQ(CPrgAlloc::GetInstance(6), nullptr);

    CPrgAlloc* even = CPrgAlloc::GetInstance(2);
    ASSERT_NE(even, nullptr);
    EXPECT_EQ(even, CPrgAlloc::GetInstance(2));
    EXPECT_EQ(even->CreatePool(&err), 1);
    EXPECT_EQ(even->DeletePool(&err), 1);
}

TEST(MemoryPool, SRamAndVisionAllocators) {
    ERROR_INFO err{};
    ASSERT_EQ(CDRamAlloc::GetInstance()->CreatePool(&err), 1);
    auto traced = count_lines("DRamGetIns F_Adr CSRamAlloc");
    CSRamAlloc* sram = CSRamAlloc::GetInstance();
    ASSERT_NE(sram, nullptr);
    EXPECT_EQ(CSRamAlloc::GetInstance(), sram);
    // Two GetInstance calls add one line, so the trace is written when the object is first made.
    EXPECT_EQ(count_lines("DRamGetIns F_Adr CSRamAlloc"), traced + 1);
    EXPECT_EQ(sram->CreatePool(&err), 1);
    EXPECT_EQ(sram->DeletePool(&err), 1);

    CVaDRamAlloc* va = CVaDRamAlloc::GetInstance();
    ASSERT_NE(va, nullptr);
    EXPECT_EQ(va->CreatePool(nullptr), 0);
    // The refused CreatePool has left no pool behind, so there is nothing to allocate from.
    EXPECT_EQ(va->Alloc(4), nullptr);
    ASSERT_EQ(va->CreatePool(&err), 1);
    void* p = PoolAlloc(16, va);
    EXPECT_NE(p, nullptr);
    PoolFree(p, va);
    EXPECT_EQ(va->DeletePool(nullptr), 0);
    EXPECT_EQ(va->DeletePool(&err), 1);
}

// Its constructor throws after PoolNew has taken a block, so PoolNew must give the block back
// before the exception leaves it.
struct Throws {
    Throws() { throw std::runtime_error("no"); }
};
struct Holds {
    explicit Holds(int v) : value(v) {}
    int value;
};

TEST(MemoryPool, ObjectsInPoolMemory) {
    EXPECT_EQ(PoolAlloc(8, static_cast<BAlloc*>(nullptr)), nullptr);
    PoolFree(nullptr, static_cast<BAlloc*>(nullptr));
    CDRamAlloc* dram = CDRamAlloc::GetInstance();
    ERROR_INFO err{};
    ASSERT_EQ(dram->CreatePool(&err), 1);
    Holds* h = PoolNew<Holds>(dram, 5);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, 5);
    PoolDelete(h, dram);
    EXPECT_THROW(PoolNew<Throws>(dram), std::runtime_error);  // the block went back (ASan checks)
}

}  // namespace
