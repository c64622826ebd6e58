// Every code of a catalogue, twice: with all sixteen arguments on a top-side lane, and with
// none on a bottom-side lane whose third lane is loaded. The expected lines are generated from
// the catalogue, so the string table, the builders' tables and the builder must agree with it.
// Runs over the product catalogue and over the engine's own test catalogue.
#include <gtest/gtest.h>

#include <cstdio>

#include "CatalogueCase.h"
#include "FakeHost.h"

namespace {

const CatalogueCase kCases[] = {
#include "MessageCases.gen.inc"
};

TEST(MessageCatalogue, EveryCodeSendsItsLinesThroughItsEntries) {
    const char* full[16];
    char storage[16][16];
    for (int n = 1; n <= 16; ++n) {
        std::snprintf(storage[n - 1], sizeof storage[n - 1], "x%02d%02d-%d", n, n, n % 10);
        full[n - 1] = storage[n - 1];
    }
    for (const auto& c : kCases) {
        FakeHost host;
        host.side = c.side;
        host.lane3 = c.lane3;
        std::vector<const char*> args;
        if (c.count == 16) args.assign(full, full + 16);
        host.Report(c.errCode, c.subCode, args, c.count);
        SCOPED_TRACE(testing::Message() << std::hex << "ErrCode 0x" << c.errCode << std::dec << " count " << c.count);
        EXPECT_EQ(host.Joined(), c.expected);
        EXPECT_EQ(host.counted, c.kind == 'W' || c.kind == 'U' ? 0 : 1)
            << "a warning and an uncounted error give their count back, all else counts";
        ASSERT_FALSE(host.sent.empty());
        if (c.kind == 'S') {
            EXPECT_NE(host.sent.front().rfind("E|Error", 0), 0u) << "a scenario sends no code line";
        }
    }
}

}  // namespace
