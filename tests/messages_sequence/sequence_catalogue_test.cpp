// Every code of the groups 0x5B, 0x5C and 0x5D through the message builder's entry, with the
// lines the catalogue gives for it: all sixteen arguments on a top-side lane, and none on a bottom-side
// lane. Codes of the groups without a message are counted and send their code line alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "CatalogueCase.h"
#include "FakeHost.h"

namespace {

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

struct Group {
    std::uint32_t high;         // ErrCode & 0xFF00
    std::uint32_t first, last;  // the codes the group's table covers
    std::size_t withMessage;
};

const Group kGroups[] = {
    {0x5B00, 0x5B05, 0x5B10, 8},
    {0x5C00, 0x5C05, 0x5CE8, 169},  // 0x5CA4 of releases 0230 to 0330 among them
    {0x5D00, 0x5D04, 0x5D23, 29},
};

std::set<std::uint32_t> CodesWithMessage(const Group& g) {
    std::set<std::uint32_t> codes;
    for (const auto& c : kCases)
        if (c.kind != 'S' && (c.errCode & 0xFF00) == g.high) codes.insert(c.errCode);
    return codes;
}

std::string CodeLine(std::uint32_t code) {
    char line[32];
    std::snprintf(line, sizeof line, "E|Error : 8%07X", static_cast<unsigned>(code));
    return line;
}

TEST(SequenceCatalogue, EachGroupHoldsTheCodesOfItsTable) {
    for (const auto& g : kGroups) {
        auto codes = CodesWithMessage(g);
        EXPECT_EQ(codes.size(), g.withMessage) << std::hex << g.high;
        for (auto code : codes) EXPECT_TRUE(code >= g.first && code <= g.last) << std::hex << code;
    }
    auto c5B = CodesWithMessage(kGroups[0]);
    for (std::uint32_t silent : {0x5B0Bu, 0x5B0Cu, 0x5B0Du, 0x5B0Eu}) EXPECT_EQ(c5B.count(silent), 0u);
    auto c5D = CodesWithMessage(kGroups[2]);
    for (std::uint32_t silent : {0x5D05u, 0x5D06u, 0x5D08u}) EXPECT_EQ(c5D.count(silent), 0u);
}

TEST(SequenceCatalogue, EveryCodeSendsItsLines) {
    const char* full[16];
    char storage[16][16];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(storage[n - 1], sizeof storage[n - 1], "x%02d%02d-%d", n, n, n % 10);
        full[n - 1] = storage[n - 1];
    }
    int checked = 0;
    for (const auto& g : kGroups)
        for (const auto& c : kCases) {
            if (c.kind == 'S' || (c.errCode & 0xFF00) != g.high) continue;
            FakeHost host;
            host.side = c.side;
            host.lane3 = c.lane3;
            host.counted = 1;  // as the error entry counts it
            ERROR_INFO status{c.errCode, c.subCode};
            msg::ReportFinding(host, &status, static_cast<WORD>(c.count), c.count ? full : nullptr);
            SCOPED_TRACE(testing::Message()
                         << std::hex << "ErrCode 0x" << c.errCode << std::dec << " count " << c.count);
            EXPECT_EQ(host.Joined(), c.expected);
            EXPECT_EQ(host.counted, c.kind == 'W' ? 0 : 1);
            EXPECT_EQ(host.sent.front().substr(0, 2), c.kind == 'W' ? "W|" : "E|");
            ++checked;
        }
    EXPECT_EQ(checked, 2 * (8 + 169 + 29));
}

TEST(SequenceCatalogue, CodesWithoutAMessageAreCountedAndSendTheirCodeLineAlone) {
    std::set<std::uint32_t> silent = {// null data objects and getters without data
                                      0x5B01, 0x5B02, 0x5B04, 0x5C01, 0x5C02, 0x5C03, 0x5C04, 0x5C18, 0x5C2F, 0x5C30,
                                      0x5C31, 0x5C32, 0x5C82, 0x5C8C, 0x5D01,
                                      // reported by the glue unit with texts
                                      0x5C8D, 0x5CC4, 0x5CD1,
                                      // beyond the groups' tables
                                      0x5B11, 0x5CE9, 0x5D24};
    std::size_t inTables = 0;
    for (const auto& g : kGroups) {
        auto codes = CodesWithMessage(g);
        for (std::uint32_t code = g.first; code <= g.last; ++code)
            if (!codes.count(code)) {
                silent.insert(code);
                ++inTables;
            }
    }
    EXPECT_EQ(inTables, 4u + 59u + 3u);
    for (auto code : silent) {
        FakeHost host;
        host.Report(code, 0x12, {"1", "R1", "3.000"});
        EXPECT_EQ(host.Joined(), CodeLine(code)) << std::hex << code;
        EXPECT_EQ(host.counted, 1) << std::hex << code;
    }
}

}  // namespace
