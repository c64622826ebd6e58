// Every code of groups 0x57, 0x55 and 0xAB through the builder's entry, with the lines the
// catalogue gives for it (all sixteen arguments on a top-side lane, none on a bottom-side lane),
// and the codes of the groups that have no message of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "CatalogueCase.h"
#include "FakeHost.h"

namespace {

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

const std::set<std::uint32_t> kGroups = {0x5500, 0x5700, 0xAB00};

std::uint32_t GroupOf(const CatalogueCase& c) { return c.kind == 'S' ? 0 : (c.errCode & 0xFF00); }

TEST(GroupsCatalogue, HasOneEntryForEachOfTheGroupsCodes) {
    std::map<std::uint32_t, std::set<std::uint32_t>> codes;
    for (const auto& c : kCases) codes[GroupOf(c)].insert(c.errCode);
    EXPECT_EQ(codes[0x5700].size(), 61u);
    EXPECT_EQ(codes[0x5500].size(), 68u);
    EXPECT_EQ(codes[0xAB00].size(), 97u);  // 0xAB5E of releases 0460 to 0510 among them
    for (std::uint32_t silent : {0x5706u, 0x5708u, 0x570Fu, 0x5724u, 0x5748u, 0x5756u, 0x5508u, 0x5528u, 0x5529u,
                                 0x553Eu, 0x5541u, 0xAB02u, 0xAB03u, 0xAB06u, 0xABD2u})
        EXPECT_EQ(codes[silent & 0xFF00].count(silent), 0u) << std::hex << silent;
}

TEST(GroupsCatalogue, EveryCodeSendsItsLines) {
    const char* full[16];
    char storage[16][16];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(storage[n - 1], sizeof storage[n - 1], "x%02d%02d-%d", n, n, n % 10);
        full[n - 1] = storage[n - 1];
    }
    int checked = 0;
    for (const auto& c : kCases) {
        if (!kGroups.count(GroupOf(c))) continue;
        FakeHost host;
        host.side = c.side;
        host.lane3 = c.lane3;
        host.counted = 1;  // as the error entry counts it
        ERROR_INFO status{c.errCode, c.subCode};
        msg::ReportFinding(host, &status, static_cast<WORD>(c.count), c.count ? full : nullptr);
        SCOPED_TRACE(testing::Message() << std::hex << "ErrCode 0x" << c.errCode << std::dec << " count " << c.count);
        EXPECT_EQ(host.Joined(), c.expected);
        EXPECT_EQ(host.counted, c.kind == 'W' || c.kind == 'U' ? 0 : 1);
        ++checked;
    }
    EXPECT_EQ(checked, 2 * (61 + 68 + 97));
}

TEST(GroupsCatalogue, CodesWithoutAMessageSendTheirCodeLineAloneAndCount) {
    for (std::uint32_t code : {0x5708u, 0x5756u, 0x5528u, 0x5529u, 0x553Eu, 0xAB02u, 0xAB03u, 0xAB06u}) {
        FakeHost host;
        host.Report(code, 0, {"1", "2"});
        char line[32];
        std::snprintf(line, sizeof line, "E|Error : 8%07X", code);
        EXPECT_EQ(host.Joined(), line);
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace
