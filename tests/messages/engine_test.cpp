// Forms of the catalogue that only the engine's test catalogue uses: severity chosen by an
// argument, lines chosen by SubErrCode, lines repeated per round of arguments, texts by id and
// fixed texts as values.
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "legacy/Release/ReleaseProfile.h"

namespace {

// The second argument must equal the whole text to make the finding a warning; one more character
// or an empty argument leaves it an error. Only the warning gives its count back, hence 0 against
// 1.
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

// Bit conditions and whole-value conditions work side by side. 0x59E8 ends in binary 1000, so bits
// 0 and 1 are both clear and only the line for bit 1 clear is sent, followed by the line for that
// exact sub-code.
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

// Also checks that a percent sign in a text is printed as it stands and that a missing argument
// reads Null.
TEST(MessageEngine, WarningEntryGivesItsCountBack) {
    FakeHost host;
    host.Report(0x7003, 0, {});
    EXPECT_EQ(host.Joined(), "W|Warning : 80007003\nL|    100% of Null");
    EXPECT_EQ(host.counted, 0);
}

// The first argument is fixed and each round takes the next two. With four arguments the second
// round lacks its partner and is dropped; with five given but a count of 3 only the first round is
// sent. Each repeated line runs through all rounds before the next line starts. An empty argument
// still makes a round, printed empty in one line and as Null in the other.
TEST(MessageEngine, RepeatedArgumentsSendOneLinePerRoundWithinTheCount) {
    const std::string fixed =
        "L|    Advice : Loaded by its id, %s and %% as they stand.\nL|    Sub Mark2 : -\nL|    camera Q\nL|    first\nsecond";
    struct Row {
        std::vector<const char*> args;
        int count;
        const char* rounds;  // the repeated lines
    } rows[] = {
        {{"Q"}, -1, ""},
        {{"Q", "1"}, -1, ""},  // a round needs both of its arguments within the count
        {{"Q", "1", "R1"}, -1, "L|    Board : 1    Ref : R1\nL|    Parts : 1, R1 of Q\n"},
        {{"Q", "1", "R1", "2"}, -1, "L|    Board : 1    Ref : R1\nL|    Parts : 1, R1 of Q\n"},
        {{"Q", "1", "R1", "", "R2"}, -1,
         "L|    Board : 1    Ref : R1\nL|    Board :     Ref : R2\n"
         "L|    Parts : 1, R1 of Q\nL|    Parts : Null, R2 of Q\n"},
        {{"Q", "1", "R1", "2", "R2"}, 3, "L|    Board : 1    Ref : R1\nL|    Parts : 1, R1 of Q\n"},
    };
    for (const auto& r : rows) {
        FakeHost host;
        host.Report(0x7004, 3, r.args, r.count);
        EXPECT_EQ(host.Joined(), "E|Error : 80007004\n" + std::string(r.rounds) + fixed) << r.args.size();
    }
}

TEST(MessageEngine, LinesChosenBySubErrCodeList) {
    // 0x103 shares its low byte with the listed 3, so it shows that the whole sub-code is
    // compared.
    for (std::uint32_t sub : {0x0u, 0x3u, 0x17u, 0x1u, 0x18u, 0x103u}) {
        FakeHost host;
        host.Report(0x7004, sub, {"Q"});
        bool in = sub == 0 || sub == 3 || sub == 0x17;
        // With "Q" alone there are no rounds, so the camera line follows the code line and two
        // fixed lines at index 3.
        EXPECT_EQ(host.sent.at(3), in ? "L|    camera Q" : "L|    not camera Q") << std::hex << sub;
    }
}

// The switches of a release profile as the host answers them.
std::bitset<128> SwitchesOf(wox::ReleaseId release) {
    const wox::ReleaseProfile p = wox::MakeProfile(release);
    // bitset::set throws for an index outside the mask, so a profile that outgrows it should stop
    // the build instead.
    static_assert(static_cast<unsigned>(wox::ProfileSwitch::kCount) <= 128, "the host's switch mask holds 128");
    std::bitset<128> bits;
    for (unsigned i = 0; i < static_cast<unsigned>(wox::ProfileSwitch::kCount); ++i)
        if (p.Switch(i)) bits.set(i);
    return bits;
}

// Each code is tried with releases on both sides of a change. 0x7010 goes from warning to error
// between 26 and 28, and 0x7011 changes its severity and its last line independently: 521 is
// already an error but still reads block by block.
TEST(MessageEngine, EntriesAndLinesChosenByTheReleaseProfile) {
    struct Row {
        wox::ReleaseId release;
        std::uint32_t code;
        const char* expected;
        int counted;
    } rows[] = {
        {{26, false}, 0x7010, "W|Warning : 80007010\nL|    Older wording : A", 0},
        {{28, false}, 0x7010, "E|Error : 80007010\nL|    Newer wording : A", 1},
        {{540, false}, 0x7010, "E|Error : 80007010\nL|    Newer wording : A", 1},
        {{0, false}, 0x7011, "W|Warning : 80007011\nL|    Every build\nL|    Read block by block", 0},
        {{521, false}, 0x7011, "E|Error : 80007011\nL|    Every build\nL|    Read block by block", 1},
        {{535, false}, 0x7011, "E|Error : 80007011\nL|    Every build\nL|    Read as a whole image", 1},
        // A code without an entry in the build prints its code line alone.
        {{26, false}, 0x7012, "E|Error : 80007012", 1},
        {{300, true}, 0x7012, "E|Error : 80007012\nL|    Builds 0028 to 0521 only", 1},
        {{540, false}, 0x7012, "E|Error : 80007012", 1},
    };
    for (const auto& r : rows) {
        FakeHost host;
        // Set before Report, because the entry for the code is chosen by the switches while the
        // report runs.
        host.switches = SwitchesOf(r.release);
        host.Report(r.code, 0, {"A"});
        SCOPED_TRACE(testing::Message() << "release " << r.release.number << std::hex << " code 0x" << r.code);
        EXPECT_EQ(host.Joined(), r.expected);
        EXPECT_EQ(host.counted, r.counted);
    }
}

}  // namespace
