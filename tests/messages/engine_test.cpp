// Forms of the catalogue that only the engine's test catalogue uses: severity chosen by an
// argument, lines chosen by SubErrCode.
#include <gtest/gtest.h>

#include "FakeHost.h"

namespace {

TEST(MessageEngine, SeverityChosenByArgument) {
    struct Row {
        const char* a2;
        const char* expected;
        int counted;
    } rows[] = {
        {"ZW(VY)", "W|Warning : 80007001\nL|Chosen : A", 0},
        {"ZW(VY)x", "E|Error : 80007001\nL|Chosen : A", 1},
        {"", "E|Error : 80007001\nL|Chosen : A", 1},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x7001, 0, {"A", r.a2});
        EXPECT_EQ(host.Joined(), r.expected) << r.a2;
        EXPECT_EQ(host.counted, r.counted) << r.a2;
    }
}

TEST(MessageEngine, LinesChosenBySubErrCode) {
    struct Row {
        std::uint32_t sub;
        const char* expected;
    } rows[] = {
        {0x59E8, "E|Error : 80007002\nL|    bit 1 clear\nL|    sub-code 59E8"},
        {0x0001, "E|Error : 80007002\nL|    bit 0 set\nL|    bit 1 clear\nL|    other sub-code"},
        {0x0003, "E|Error : 80007002\nL|    bit 0 set\nL|    other sub-code"},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x7002, r.sub, {});
        EXPECT_EQ(host.Joined(), r.expected) << std::hex << r.sub;
    }
}

TEST(MessageEngine, WarningEntryGivesItsCountBack) {
    FakeHost host;
    host.Report(0x7003, 0, {});
    EXPECT_EQ(host.Joined(), "W|Warning : 80007003\nL|    100% of Null");
    EXPECT_EQ(host.counted, 0);
}

}  // namespace
