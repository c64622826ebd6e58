// Every code of group 0x54 through the message builder's entry, with the lines the catalogue
// gives for it: all sixteen arguments on a top-side lane, and none on a bottom-side lane.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "FakeHost.h"

namespace {

struct CatalogueCase {
    std::uint32_t errCode;
    std::uint32_t subCode;
    int count;
    WORD side;
    bool lane3;
    char kind;
    const char* expected;
};

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

bool InGroup54(const CatalogueCase& c) { return c.kind != 'S' && (c.errCode & 0xFF00) == 0x5400; }

TEST(Group54Catalogue, HasOneEntryForEachOfTheGroupsCodes) {
    std::set<std::uint32_t> codes;
    for (const auto& c : kCases)
        if (InGroup54(c)) codes.insert(c.errCode);
    EXPECT_EQ(codes.size(), 179u);  // 0x5477 of releases 0121 to 0133 among them
    // Raised by setters but without a message of their own: counted, code line only.
    for (std::uint32_t silent : {0x5400u, 0x5401u, 0x5402u, 0x5403u, 0x5405u, 0x5434u, 0x5435u, 0x5475u,
                                 0x5482u, 0x54EAu, 0x54EBu})
        EXPECT_EQ(codes.count(silent), 0u) << std::hex << silent;
}

TEST(Group54Catalogue, EveryCodeSendsItsLines) {
    const char* full[16];
    char storage[16][16];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(storage[n - 1], sizeof storage[n - 1], "x%02d%02d-%d", n, n, n % 10);
        full[n - 1] = storage[n - 1];
    }
    for (const auto& c : kCases) {
        if (!InGroup54(c)) continue;
        FakeHost host;
        host.side = c.side;
        host.lane3 = c.lane3;
        host.counted = 1;  // as the error entry counts it
        ERROR_INFO status{c.errCode, c.subCode};
        msg::ReportFinding(host, &status, static_cast<WORD>(c.count), c.count ? full : nullptr);
        SCOPED_TRACE(testing::Message() << std::hex << "ErrCode 0x" << c.errCode << std::dec << " count " << c.count);
        EXPECT_EQ(host.Joined(), c.expected);
        EXPECT_EQ(host.counted, c.kind == 'W' ? 0 : 1);
    }
}

TEST(Group54Catalogue, SilentCodesSendTheirCodeLineAloneAndCount) {
    for (std::uint32_t code : {0x5401u, 0x5434u, 0x5435u, 0x5475u, 0x5482u, 0x54EAu, 0x54EBu, 0x5400u, 0x5405u}) {
        FakeHost host;
        host.Report(code, 0, {"1", "2"});
        char line[32];
        std::snprintf(line, sizeof line, "E|Error : 8%07X", code);
        EXPECT_EQ(host.Joined(), line);
        EXPECT_EQ(host.counted, 1);
    }
}

}  // namespace
