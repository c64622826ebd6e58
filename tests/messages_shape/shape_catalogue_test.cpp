// The catalogue holds an entry for exactly the codes of the groups 0x59 and 0xB0 that have a
// message (the generated catalogue test sends each of them); every other code of the two groups
// is counted and sends its code line alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "CatalogueCase.h"
#include "FakeHost.h"

namespace {

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

using Codes = std::set<std::uint32_t>;

Codes Range(std::uint32_t first, std::uint32_t last) {
    Codes s;
    for (auto c = first; c <= last; ++c) s.insert(c);
    return s;
}

Codes operator+(Codes a, const Codes& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Codes CodesOfGroup(std::uint32_t group) {
    Codes codes;
    for (const auto& c : kCases)
        if (c.kind != 'S' && (c.errCode & 0xFF00) == group) codes.insert(c.errCode);
    return codes;
}

// The codes with a message, by the area of the shape they concern.
Codes Group59() {
    const Codes information = Range(0x5905, 0x5909) + Range(0x590B, 0x5915) + Codes{0x5943, 0x59A1, 0x59B8};
    const Codes process = Codes{0x590A} + Range(0x5916, 0x592C) + Range(0x5944, 0x594F) + Range(0x5952, 0x5954) +
                          Codes{0x595E} + Range(0x5980, 0x5983) + Range(0x598E, 0x5993) +
                          Codes{0x59A0, 0x59A3, 0x59A7, 0x59A8, 0x59B7} + Range(0x59BA, 0x59BD) +
                          Codes{0x59D4, 0x59D5, 0x59E7, 0x59EE} + Range(0x59F3, 0x59F6) + Range(0x59F8, 0x59FC);
    // 0x593C to 0x5942: the laser-coplanarity items of the builds up to release 0028.
    const Codes vision = Codes{0x592D} + Range(0x592F, 0x5942) + Range(0x5955, 0x595D) + Range(0x595F, 0x597F) +
                         Range(0x5986, 0x598C) + Codes{0x5994} + Range(0x599A, 0x599E) +
                         Codes{0x59A2, 0x59A9, 0x59B9, 0x59BE, 0x59F2};
    const Codes topView = Range(0x59AA, 0x59B6) + Range(0x59D6, 0x59E6) + Range(0x59E8, 0x59EA);
    return information + process + vision + topView;
}

Codes GroupB0() {
    return Codes{0xB001} + Range(0xB008, 0xB014) + Range(0xB016, 0xB018) + Range(0xB01B, 0xB01D) +
           Range(0xB01F, 0xB034) + Codes{0xB036} + Range(0xB045, 0xB048) + Range(0xB04A, 0xB04C) +
           Codes{0xB056, 0xB059, 0xB05A, 0xB05E, 0xB05F};
}

TEST(ShapeMessageCatalogue, HoldsExactlyTheCodesWithAMessage) {
    EXPECT_EQ(Group59().size(), 205u);
    EXPECT_EQ(GroupB0().size(), 55u);
    EXPECT_EQ(CodesOfGroup(0x5900), Group59());
    EXPECT_EQ(CodesOfGroup(0xB000), GroupB0());
    // 0x5458 is a shape-process message of group 0x54 and stands there.
    EXPECT_EQ(CodesOfGroup(0x5400).count(0x5458), 1u);
}

TEST(ShapeMessageCatalogue, OtherCodesOfTheGroupsAreCountedAndSendTheirCodeLineAlone) {
    const Codes with = Group59() + GroupB0();
    int silent = 0;
    for (std::uint32_t group : {0x5900u, 0xB000u})
        for (std::uint32_t code = group; code <= group + 0xFF; ++code) {
            if (with.count(code)) continue;
            FakeHost host;
            host.Report(code, 0x12, {"SH1", "1.00", "Yes"});
            char line[32];
            std::snprintf(line, sizeof line, "E|Error : 8%07X", static_cast<unsigned>(code));
            EXPECT_EQ(host.Joined(), line);
            EXPECT_EQ(host.counted, 1) << std::hex << code;
            ++silent;
        }
    EXPECT_EQ(silent, 2 * 256 - 205 - 55);
}

}  // namespace
