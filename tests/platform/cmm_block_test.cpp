/*
 * Exercises an allocator that hands out chains of blocks from a small and a large pool, and the
 * name lookup of its trace. The fixture creates the pools once for the suite, so the tests share
 * their counters and must give back what they take; the teardown after each test checks this.
 * Several tests put a chain into a state that must be refused, compare the answer and error code,
 * then restore the chain and free it properly.
 */
#include "os_test_util.h"
#include "platform/CmmBlock.h"
#include "platform/CmmTrace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ostest::call;
using ostest::Result;

const Result kDone{1, CMM_OK};
Result refused(std::uint32_t code) { return {0, code}; }

class CmmBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(ostest::layer());
        ASSERT_EQ(CMM_Init_Mem(nullptr), 1);
    }
    static void TearDownTestSuite() { CMM_Term_Mem(nullptr); }
    void TearDown() override {
        // Entry 0 counts the free small blocks, 1 the small ones in use and 3 the large ones in
        // use. The pools outlive the test, so a block left over would upset later counts too.
        std::uint32_t c[4];
        CMM_GetCounters(c);
        EXPECT_EQ(c[1], 0u) << "small blocks left in use";
        EXPECT_EQ(c[3], 0u) << "large blocks left in use";
    }
};

TEST_F(CmmBlocks, ChainOfBlocks) {
    CmmBlock* chain = nullptr;
    ASSERT_EQ(call([&](ERROR_INFO* e) { return CMM_Get_Mem(5, CMM_POOL_SMALL, 3, &chain, e); }), kDone);
    int n = 0;
    for (CmmBlock* b = chain; b; b = b->pst_next, ++n) {
        EXPECT_EQ(b->pst_data, reinterpret_cast<std::uint8_t*>(b) + sizeof(CmmBlock));
        EXPECT_EQ(b->us_use, 1);
        EXPECT_EQ(b->us_poolNo, CMM_POOL_SMALL);
        EXPECT_EQ(b->id_get_task, 5);
        EXPECT_EQ(b->pst_link, nullptr);
        EXPECT_EQ(b->us_size, 0);
        b->pst_data[CMM_SMALL_DATA - 1] = 0xAA;  // the whole data area is the block's own
    }
    EXPECT_EQ(n, 3);
    std::uint32_t c[4];
    CMM_GetCounters(c);
    // The small pool has 200 blocks, and the chain of 3 leaves 197.
    EXPECT_EQ(c[0], 197u);
    EXPECT_EQ(c[1], 3u);
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(chain, e); }), kDone);
}

TEST_F(CmmBlocks, FreeBlocksAreNotReturnedTwice) {
    CmmBlock* a = nullptr;
    CmmBlock* b = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_SMALL, 1, &a, nullptr), 1);
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_SMALL, 1, &b, nullptr), 1);
    ASSERT_EQ(CMM_Free_Mem(a, nullptr), 1);
    ASSERT_EQ(CMM_Free_Mem(b, nullptr), 1);
    // `a` sits in the free list (its queue link in use), `b` is the list's last block.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(a, e); }), refused(CMM_E_PARAM));
    // As the last free block, b has no queue link to give it away, so it is refused by its use
    // state and with another code.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(b, e); }), refused(CMM_E_NOT_IN_USE));
    std::uint32_t c[4];
    CMM_GetCounters(c);
    EXPECT_EQ(c[0], static_cast<std::uint32_t>(CMM_SMALL_COUNT));
}

TEST_F(CmmBlocks, RefusedRequests) {
    CmmBlock* chain = nullptr;
    const struct {
        const char* name;
        // The calls run while the table is being built, in row order and before the first
        // comparison.
        Result got, expected;
    } cases[] = {
        {"201 small", call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, CMM_POOL_SMALL, 201, &chain, e); }),
         refused(CMM_E_PARAM)},
        {"6001 large", call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, CMM_POOL_LARGE, 6001, &chain, e); }),
         refused(CMM_E_PARAM)},
        {"count 0", call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, CMM_POOL_SMALL, 0, &chain, e); }),
         refused(CMM_E_PARAM)},
        {"pool 3", call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, 3, 1, &chain, e); }), refused(CMM_E_PARAM)},
        {"free null", call([](ERROR_INFO* e) { return CMM_Free_Mem(nullptr, e); }), refused(CMM_E_PARAM)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;

    // The pool number and use count look valid, so the address alone gives this block away.
    CmmBlock outside{};
    outside.us_poolNo = CMM_POOL_LARGE;
    outside.us_use = 1;
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(&outside, e); }), refused(CMM_E_OUTSIDE));
}

TEST_F(CmmBlocks, QueuedBlockIsNotReturned) {
    CmmBlock* chain = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_LARGE, 2, &chain, nullptr), 1);
    CmmBlock* other = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_SMALL, 1, &other, nullptr), 1);
    chain->pst_next->pst_link = other;  // the second block sits in a queue
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(chain, e); }), refused(CMM_E_PARAM));
    std::uint32_t c[4];
    CMM_GetCounters(c);
    // The first block had nothing wrong with it, yet it is still in use: the whole chain is
    // examined before a block goes back.
    EXPECT_EQ(c[3], 2u);  // nothing of the chain was returned
    chain->pst_next->pst_link = nullptr;
    EXPECT_EQ(CMM_Free_Mem(chain, nullptr), 1);
    EXPECT_EQ(CMM_Free_Mem(other, nullptr), 1);
}

TEST_F(CmmBlocks, LoopedChainIsRefused) {
    CmmBlock* chain = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_SMALL, 2, &chain, nullptr), 1);
    chain->pst_next->pst_next = chain;
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Free_Mem(chain, e); }), refused(CMM_E_PARAM));
    // The loop must be cut before the real free, which would otherwise be refused again and leave
    // two blocks in use.
    chain->pst_next->pst_next = nullptr;
    EXPECT_EQ(CMM_Free_Mem(chain, nullptr), 1);
}

TEST_F(CmmBlocks, NearlyFullPools) {
    CmmBlock* small = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_SMALL, 181, &small, nullptr), 1);
    CmmBlock* one = nullptr;
    ASSERT_EQ(CMM_Get_MemGuarded(1, CMM_POOL_SMALL, 1, &one, nullptr), 1);  // 182 in use now
    CmmBlock* more = nullptr;
    // The guarded call succeeded with 181 in use and is refused at 182. The plain call below
    // ignores that mark and takes the remaining 18.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Get_MemGuarded(1, CMM_POOL_SMALL, 1, &more, e); }),
              refused(CMM_E_NEARLY_FULL));
    ASSERT_EQ(call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, CMM_POOL_SMALL, 18, &more, e); }), kDone);
    CmmBlock* extra = nullptr;
    // A count of 1 is a valid request, so the empty pool answers with a shortage, not with the
    // parameter error that 201 blocks give.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Get_Mem(1, CMM_POOL_SMALL, 1, &extra, e); }),
              refused(CMM_E_SHORT));
    ASSERT_EQ(CMM_Free_Mem(more, nullptr), 1);
    ASSERT_EQ(CMM_Free_Mem(small, nullptr), 1);
    EXPECT_EQ(CMM_Get_MemGuarded(1, CMM_POOL_SMALL, 1, &more, nullptr), 1);  // flag recomputed
    ASSERT_EQ(CMM_Free_Mem(more, nullptr), 1);
    ASSERT_EQ(CMM_Free_Mem(one, nullptr), 1);

    CmmBlock* large = nullptr;
    ASSERT_EQ(CMM_Get_Mem(1, CMM_POOL_LARGE, 6000, &large, nullptr), 1);
    // The large pool is completely used up here, but the guarded call still reports nearly full
    // and not a shortage.
    EXPECT_EQ(call([&](ERROR_INFO* e) { return CMM_Get_MemGuarded(1, CMM_POOL_LARGE, 1, &more, e); }),
              refused(CMM_E_NEARLY_FULL));
    ASSERT_EQ(CMM_Free_Mem(large, nullptr), 1);
}

TEST(CmmTrace, ModuleNames) {
    EXPECT_STREQ(TRS_ModuleName(1), "BMCP_B  ");
    EXPECT_STREQ(TRS_ModuleName(22), "BASEFILE");
    EXPECT_STREQ(TRS_ModuleName(24), "GROUPAPM");
    // Names are padded to eight characters, and a number without a name gives eight blanks, not
    // null, so trace columns stay aligned.
    EXPECT_STREQ(TRS_ModuleName(25), "        ");
    TRS_TraceBlock(1, TRS_SENT, nullptr);  // switched off: returns at once
}

}  // namespace
