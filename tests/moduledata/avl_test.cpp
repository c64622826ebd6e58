// AVLs loaded from their AVL blocks in both job-access modes: the member lists of "AvlInfo" (the
// last member also without a final line feed), the invalid values, the member limits of an AVL
// and of the module, missing sections, the rows shared by names in any case, and the getters.
#include "ModuleDataHarness.h"

#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

CUnitCoreAVLData& AVLs() { return *CUnitCoreAVLData::GetInstance(0); }

// One AVL of the test job. An info of "-" leaves the section out, while an empty info writes the
// item with an empty value; both end in finding 0x4003.
struct AVL {
    std::string name;
    std::string info;  // the "AvlInfo" value as job text ("-": no INFORMATION section)
    // The default refuses eleven members with 0x4008; a test that needs longer lists passes
    // kAVLGroupMemberLimit.
    std::int16_t limit = kAVLMemberLimit;
};

// The AvlInfo value of a header line and the members given, each "flag,\"name\"" and a line feed.
std::string Info(const std::vector<std::string>& members, bool finalLineFeed = true) {
    // The line feed is written as the job text's escape, not as a real one. Each member puts a
    // feed in front of itself, so the flag decides only whether the last member line is closed.
    std::string t = "Flag,PartNumber";
    for (const std::string& m : members) t += "\\x0A" + m;
    return finalLineFeed ? t + "\\x0A" : t;
}
// The quotes are escaped once more for the job text, where a bare quote would end the item's
// value.
std::string Member(const std::string& name, const char* flag = "1") { return std::string(flag) + ",\\\"" + name + "\\\""; }

// Besides the AVLs in group 11, the job holds the model list and a MACHINECONFIG block, because
// the harness reads both before it calls the loader. The NOTE block keeps the AVL block from being
// empty when INFORMATION is left out.
std::string Job(const std::vector<AVL>& avls) {
    std::string t = "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
                    "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
                    "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
                    "item \"ModuleCount\" \"1\"\n}\n}\n}\n}\ngroup 11 {\n";
    for (const AVL& a : avls) {
        t += "file 11 \"" + a.name + "\" {\nBLOCK 0 \"AVL\" {\nBLOCK 1 \"NOTE\" {\n}\n";
        if (a.info != "-") t += "BLOCK 1 \"INFORMATION\" {\nitem \"AvlInfo\" \"" + a.info + "\"\n}\n";
        t += "}\n}\n";
    }
    return t + "}\n";
}

// Loads the AVLs as the part-data coordinator does: rows, names, then each AVL's block.
moduledata::LoadResult Load(Mode mode, const std::vector<AVL>& avls) {
    return moduledata::LoadWith(Job(avls), mode, [&](std::uint32_t job, std::uint32_t, ERROR_INFO* st) {
        CUnitCoreAVLData& core = AVLs();
        core.InitPerJob();
        // Exactly one row per AVL, so a further new name finds no free row; the shared-row test
        // relies on this.
        if (!core.AllocAVLDataMono(static_cast<std::int16_t>(avls.size()), st)) return 0;
        for (const AVL& a : avls) {
            std::int16_t row = -1;
            if (!core.SetAVLName(a.name.c_str(), a.limit, &row, st)) return 0;
        }
        // Cleared once before the loop and not per AVL, so that the count runs on over all AVLs of
        // the module.
        core.ClearAVLPartNumCnt();
        // The loop index serves as the row, which holds because the names were set in this same
        // order and differ by more than case.
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(avls.size()); ++i) {
            // Job access gets its own status, so st shows only what the AVL core put there.
            ERROR_INFO s{0, 0};
            std::uint32_t block = 0, local = 0;
            EXPECT_EQ(JobReadBlockByMode(job, 11, avls[i].name.c_str(), "AVL", &block, &s), 1);
            EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
            const int answer = core.SetAVLData(i, local, st);
            // Closed before the answer is looked at, so an early return leaves no local data open.
            EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << "a section was left open";
            if (answer != 1) return answer;
        }
        return 1;
    });
}

// Copies the names out of the record; the row must be one that was allocated.
std::vector<std::string> Members(std::int16_t row) {
    std::vector<std::string> names;
    const AVLRecord& r = AVLs().Rows()[row];
    for (std::int16_t i = 0; i < r.memberCount; ++i) names.emplace_back(r.memberNames[i]);
    return names;
}

class AVLData : public ::testing::TestWithParam<Mode> {};

// Every case answers 1: a bad value is reported but does not end the load. A bad line keeps the
// members read before it, as "flag 2" keeps PN-A, whereas eleven members leave none. An empty part
// number is reported and still stored.
TEST_P(AVLData, MembersAndFindingsOfTheInformation) {
    using Names = std::vector<std::string>;
    // The longest part number accepted and the first one refused.
    const std::string long61(61, 'L'), long62(62, 'L');
    struct Case {
        const char* label;
        std::string info;
        Names members;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"two members", Info({Member("PN-A"), Member("PN-B", "0")}), {"PN-A", "PN-B"}, {}},
        {"commas before the quote", Info({"1,,,\\\"PN-A\\\""}), {"PN-A"}, {}},
        {"no final line feed", Info({Member("PN-A"), Member("PN-B", "0")}, false), {"PN-A", "PN-B"}, {}},
        {"61 characters", Info({Member(long61)}), {long61}, {}},
        {"62 characters", Info({Member(long62)}), {}, {{0x4004, {"AVL-1"}}}},
        {"flag 2", Info({Member("PN-A"), Member("PN-B", "2")}), {"PN-A"}, {{0x4004, {"AVL-1"}}}},
        {"ends inside the quotes", "H\\x0A1,\\\"PN-A", {}, {{0x4004, {"AVL-1"}}}},
        {"no member line", "only a header", {}, {{0x4004, {"AVL-1"}}}},
        {"an empty part number", Info({Member("")}), {""}, {{0x4005, {"AVL-1", ""}}}},
        {"empty value", "", {}, {{0x4003, {"AVL-1"}}}},
        {"no INFORMATION section", "-", {}, {{0x4003, {"AVL-1"}}}},
        {"eleven members", Info(Names(11, Member("PN-A"))), {}, {{0x4008, {"AVL-1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto r = Load(GetParam(), {{"AVL-1", c.info}});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
        EXPECT_EQ(Members(0), c.members);
    }
}

// The limit counts entries and not distinct names: the same "P" 150 times fills it. The next AVL's
// single member would be number 151, which is the finding's text, and that AVL stays empty while
// the earlier ones keep theirs.
TEST_P(AVLData, TheModuleHoldsAtMost150AVLPartNumbers) {
    // Ten AVLs of 15 part numbers (an item value holds 255 bytes at most), then one more.
    std::vector<AVL> avls;
    // Each value is 15 header bytes, 15 lines of 6 and a last line feed, 106 bytes in all, well
    // under the 255.
    for (int i = 1; i <= 10; ++i)
        avls.push_back({"AVL-" + std::to_string(i), Info(std::vector<std::string>(15, Member("P"))), kAVLGroupMemberLimit});
    avls.push_back({"AVL-11", Info({Member("PN-B")})});
    const auto r = Load(GetParam(), avls);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x400C, {"151"}}}));
    EXPECT_EQ(AVLs().Rows()[9].memberCount, 15);
    EXPECT_EQ(AVLs().Rows()[10].memberCount, 0);
}

TEST_P(AVLData, NamesInAnyCaseShareOneRowAndTheGettersCheckTheirPositions) {
    Load(GetParam(), {{"AVL-1", Info({Member("PN-A"), Member("PN-B")})}, {"AVL-2", Info({Member("PN-C")})}});
    ERROR_INFO st{0, 0};
    std::int16_t row = -1;
    // All rows are taken by now, yet a known name still succeeds, since it gets its existing row
    // back.
    EXPECT_EQ(AVLs().SetAVLName("avl-2", kAVLMemberLimit, &row, &st), 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(AVLs().SetAVLName("AVL-3", kAVLMemberLimit, &row, &st), 0);  // every row taken
    EXPECT_EQ(st.ErrCode, 0x4002u);

    // The members of all AVLs in order; each gets its part-number index.
    AVLCursor cursor;
    char name[kAVLNameSize];
    std::vector<std::string> all;
    // The indexes start at 10 so that they cannot be mistaken for positions: PN-A gets 10, PN-B 11
    // and PN-C 12.
    for (std::int16_t index = 10; AVLs().GetNextAVLPartNum(&cursor, name); ++index) {
        all.emplace_back(name);
        // The cursor's column already stands one past the member just handed out, hence the minus
        // 1.
        EXPECT_EQ(AVLs().SetAVLPartNumIndex(cursor.row, static_cast<std::int16_t>(cursor.column - 1), index, &st), 1);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"PN-A", "PN-B", "PN-C"}));
    std::int16_t value = 0;
    EXPECT_EQ(AVLs().GetAVLPartNumData(0, "pn-b", &value, &st), 1);
    EXPECT_EQ(value, 11);
    // PN-C belongs to row 1; the search stays within the row it is given.
    EXPECT_EQ(AVLs().GetAVLPartNumData(0, "PN-C", &value, &st), 0);
    EXPECT_EQ(AVLs().GetAVLPartNumDataByIdx(1, 0, &value, &st), 1);
    EXPECT_EQ(value, 12);
    // Position 2 is one past the two members of row 0, and row 2 below is one past the two rows.
    EXPECT_EQ(AVLs().GetPartNumData(0, 2, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x4008u);
    EXPECT_EQ(AVLs().GetPartNumDataCnt(2, &value, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x4007u);
    AVLs().ClearInsideData();
    EXPECT_EQ(AVLs().GetProgAVLName(0, name, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x4006u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, AVLData, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
