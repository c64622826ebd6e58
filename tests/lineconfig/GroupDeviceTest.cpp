// Group devices: the mode word and system mode of the board side, their item checks and the
// check that they fit together.
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitGroupDeviceData.h"
#include "TextJobUnit.h"

namespace {

// Both values are put between the quotes unchanged, so "" gives an item that is present but empty,
// not a missing item. Only the "Top" section is written.
std::string Job(const char* group, const char* sysMode) {
    return std::string(R"(NC
group 31 {
  file 31 "GroupDevice" {
    BLOCK 0 "GROUPDEVICE" {
      LEVEL1 1 "Top" {
        item "GROUP" ")") +
           group + R"("
        item "SYSMODE" ")" + sysMode + R"("
      }
    }
  }
}
)";
}

class GroupDevice : public unittest::TextJobUnit {
protected:
    CUnitCoreGroupDeviceData& unit() { return *CUnitCoreGroupDeviceData::GetInstance(0); }
    // Opens a fresh job each time, then looks up its local data, so the lookup must come second.
    // The side is passed on separately: the job text stays the same, and side 1 therefore finds no
    // section.
    int Load(const char* group, const char* sysMode, std::int16_t side = 0) {
        OpenJob(Job(group, sysMode));
        return unit().CreateGroupDeviceData(Local(31, "GROUPDEVICE", "GROUPDEVICE.Top"), side, &st);
    }
    // The getter's answer is not checked here; if it wrote nothing, the -1 would show up in the
    // comparison. SysMode() does require the answer 1.
    std::int32_t Mode() {
        std::int32_t mode = -1;
        unit().GetGroupDeviceMode(&mode, &st);
        return mode;
    }
    std::int32_t SysMode() {
        std::int32_t sys = -1;
        EXPECT_EQ(unit().GetSysMode(&sys, &st), 1);
        return sys;
    }
};

// The two items are judged separately. "DOUBLE" with "1" gives a finding for the mode, which stays
// 0, while the system mode 1 is still stored. With "5" or "-1" it is the system mode that stays 0.
TEST_F(GroupDevice, ItemsAndTheirFindings) {
    struct Case {
        const char* group;
        const char* sysMode;
        std::int32_t mode;
        const char* name;  // canonical mode word, null when the getters refuse it
        std::int32_t sys;
        std::uint32_t code;  // 0: no finding
        const char* a1;
    } cases[] = {
        {"single-side", "2", 1, "SINGLE-SIDE", 2, 0, nullptr},
        {"PAIR-class", "0", 3, "PAIR-CLASS", 0, 0, nullptr},
        {"TOP-BTM", "4", 2, "TOP-BTM", 4, 0, nullptr},
        {"", "", 0, "STANDARD", 0, 0, nullptr},
        {"DOUBLE", "1", 0, "STANDARD", 1, 0x9904, "GroupDeviceMode"},  // the mode keeps its cleared value
        {"standard", "5", 0, "STANDARD", 0, 0x9905, "SysMode"},
        {"STANDARD", "-1", 0, "STANDARD", 0, 0x9905, "SysMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.sysMode);
        // The list is kept across the cases of one test, so it is emptied before each load.
        findings.clear();
        EXPECT_EQ(Load(c.group, c.sysMode), 1);
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_EQ(SysMode(), c.sys);
        GroupDeviceModeName name{};
        // Read through the other class on purpose: its instance 0 must show what the core unit's
        // instance 0 has loaded.
        ASSERT_EQ(CUnitGroupDeviceData::GetInstance(0)->GetGroupDeviceModeName(&name, &st), 1);
        EXPECT_STREQ(name.name, c.name);
        ASSERT_EQ(findings.size(), c.code != 0 ? 1u : 0u);
        if (c.code != 0) {
            EXPECT_EQ(findings[0].code, c.code);
            // The texts are the item's label and the value as written, for example "SysMode" and
            // "5".
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{c.a1, c.code == 0x9904 ? c.group : c.sysMode}));
        }
        // A refused system mode is not set, so its trace line is expected only for accepted
        // values.
        if (c.code != 0x9905) {
            EXPECT_TRUE(Traced("SetSysMode: " + std::to_string(c.sys)));
        }
        EXPECT_TRUE(Traced("CreateGroupDeviceData PrgOK"));
        EXPECT_EQ(st.ErrCode, 0u);
    }
}

// An empty GROUP loads as mode 0 just like "STANDARD", yet with system mode 1 or 4 it gives a
// finding where "STANDARD" gives none. The check therefore cannot rest on the mode number alone.
TEST_F(GroupDevice, ModeAgainstSysMode) {
    struct Case {
        const char* group;
        const char* sysMode;
        bool finding;
    } cases[] = {
        {"STANDARD", "1", false}, {"", "1", true},        {"single-side", "1", true}, {"PAIR-CLASS", "1", true},
        {"TOP-BTM", "1", false},  {"TOP-BTM", "4", true}, {"standard", "4", false},   {"", "4", true},
        {"", "2", false},         {"SINGLE-SIDE", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.sysMode);
        ASSERT_EQ(Load(c.group, c.sysMode), 1);
        // Drops what the load may have reported, so that only findings of the check itself are
        // counted.
        findings.clear();
        EXPECT_EQ(unit().CheckGroupDeviceMode(&st), 1);
        ASSERT_EQ(findings.size(), c.finding ? 1u : 0u);
        if (c.finding) {
            EXPECT_EQ(findings[0].code, 0x9906u);
            // System mode first, then the group text in the job's own spelling: "single-side" is
            // not turned into "SINGLE-SIDE".
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{c.sysMode, c.group}));
        }
        EXPECT_EQ(st.ErrCode, 0u);
    }
}

TEST_F(GroupDevice, MissingSectionLeavesClearedSettings) {
    // Loads a pair that the check would report (TOP-BTM with 4). If the second load left these
    // values behind, the mode, the system mode and the check below would show it.
    ASSERT_EQ(Load("TOP-BTM", "4"), 1);
    // The bottom side's section is not in the job: cleared settings, no finding.
    EXPECT_EQ(Load("TOP-BTM", "4", 1), 1);
    EXPECT_TRUE(Traced("SIDE:Bottom"));
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(SysMode(), 0);
    EXPECT_EQ(unit().CheckGroupDeviceMode(&st), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(st.ErrCode, 0u);
    // A null target is answered with 0.
    EXPECT_EQ(unit().GetSysMode(nullptr, &st), 0);
}

}  // namespace
