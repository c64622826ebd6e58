// The product catalogue holds every code of the groups built so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "CatalogueCase.h"

namespace {

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

TEST(MessageCatalogue, CoversTheCodesOfTheFirstGroups) {
    std::map<std::uint32_t, int> perGroup;
    for (const auto& c : kCases)
        if (c.count == 16) ++perGroup[c.kind == 'S' ? 0 : (c.errCode & 0xFF00)];
    EXPECT_EQ(perGroup[0], 45);
    EXPECT_EQ(perGroup[0x2100], 89);
    EXPECT_EQ(perGroup[0x5200], 35);
    EXPECT_EQ(perGroup[0x5300], 29);
    EXPECT_EQ(perGroup[0x5500], 68);
    EXPECT_EQ(perGroup[0x5700], 61);
    EXPECT_EQ(perGroup[0xAB00], 96);
    EXPECT_EQ(perGroup[0x5600], 6);
    EXPECT_EQ(perGroup[0x9900], 7);
}

}  // namespace
