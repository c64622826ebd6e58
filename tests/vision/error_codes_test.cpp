// Internal vision codes to message ids.
#include "Checks/VaErrorCodes.h"

#include <gtest/gtest.h>

namespace {

// Checks how an internal vision code becomes a message id and a sub code, through the map object,
// the helper that fills a status pair and the shared instance. Each pair starts at 0x1111/0x5555,
// so a sub code of 0x5555 afterwards means the map left it alone. For 0x20012045 the low twelve
// bits 0x045 add to 0xD500, and the next sixteen bits give the sub code 0x12.
TEST(VaErrorCodeMap, MapsEachGroup) {
    struct Case {
        std::uint32_t code;
        std::uint32_t errCode, subErrCode;
    } cases[] = {
        {0x10060017, 0xDA17, 0},       {0x10010045, 0xD445, 0},      {0x100500A1, 0xD4A1, 0},
        {0x10000002, 0xD402, 0},       {0x10050045, 0xD445, 0},      {0x20012045, 0xD545, 0x12},
        {0x3ABCD023, 0xD623, 0xABCD},  {0x20000345, 0xD845, 0},      {0x40000001, 0xD4FF, 0x5555},
        {0x00000001, 0xD4FF, 0x5555},
    };
    VaErrorCodeMap map;
    for (const auto& c : cases) {
        ERROR_INFO pair{0x1111, 0x5555};
        map(c.code, pair);
        EXPECT_EQ(pair.ErrCode, c.errCode) << std::hex << c.code;
        EXPECT_EQ(pair.SubErrCode, c.subErrCode) << std::hex << c.code;
    }
}

// Unlike the map, which leaves the sub code of 0x40000001 alone, the helper overwrites both words.
TEST(VaErrorCodeMap, SetErrorCodeCopiesTheIdIntoBothWords) {
    ERROR_INFO pair{0, 0};
    VaSetErrorCode(0x10060017, &pair);
    EXPECT_EQ(pair.ErrCode, 0xDA17u);
    EXPECT_EQ(pair.SubErrCode, 0xDA17u);
    VaSetErrorCode(0x40000001, &pair);
    EXPECT_EQ(pair.ErrCode, 0xD4FFu);
    EXPECT_EQ(pair.SubErrCode, 0xD4FFu);
}

TEST(VaErrorCodeMap, InstanceNeedsBothArguments) {
    std::int32_t result = 1;
    ERROR_INFO pair{};
    EXPECT_EQ(VaErrorCodeMapInstance(&result, nullptr), nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(VaErrorCodeMapInstance(nullptr, &pair), nullptr);
    // The first call zeroed the result, so it is set again to show that success keeps it at 1.
    result = 1;
    VaErrorCodeMap* first = VaErrorCodeMapInstance(&result, &pair);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(VaErrorCodeMapInstance(&result, &pair), first);
}

}  // namespace
