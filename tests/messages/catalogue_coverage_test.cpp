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
    EXPECT_EQ(perGroup[0], 46);       // 0x901C of older builds among them
    EXPECT_EQ(perGroup[0x2100], 90);  // 0x2168 of release 0160 among them
    EXPECT_EQ(perGroup[0x5200], 35);
    EXPECT_EQ(perGroup[0x5300], 29);
    EXPECT_EQ(perGroup[0x5500], 68);
    EXPECT_EQ(perGroup[0x5700], 61);
    EXPECT_EQ(perGroup[0xAB00], 97);  // 0xAB5E of releases 0460 to 0510 among them
    EXPECT_EQ(perGroup[0x5600], 6);
    EXPECT_EQ(perGroup[0x9900], 7);
}

}  // namespace
