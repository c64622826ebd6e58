// Getters of the module data: without a record, with a bad output or index, and the getters that
// compute their answer.
#include "ModuleDataHarness.h"

#include <gtest/gtest.h>

namespace {

using moduledata::Core;
using moduledata::Fixture;
using moduledata::Load;
using moduledata::Mode;

// The core of job area 2, which no test loads.
CUnitCoreModuleData& Empty() { return *CUnitCoreModuleData::GetInstance(4); }

TEST(ModuleDataGetters, WithoutRecordAnswerZeroAndLeaveTheOutput) {
    Load(Fixture("machine_config"), Mode::HostReader);  // the pools and another area's record
    // Another area's record is loaded, so a getter that read from the wrong area would answer 1
    // here.
    CUnitCoreModuleData& m = Empty();
    using S = int (CUnitCoreModuleData::*)(std::int16_t*, ERROR_INFO*);
    using D = int (CUnitCoreModuleData::*)(double*, ERROR_INFO*);
    // A sample of the getters for each output type, held as member pointers so that one loop can
    // put them all through the same checks.
    const S shorts[] = {&CUnitCoreModuleData::GetProgModuleType, &CUnitCoreModuleData::GetProgHeadType1,
                        &CUnitCoreModuleData::GetProgStageType2, &CUnitCoreModuleData::GetProgModuleCount,
                        &CUnitCoreModuleData::GetOptimizePerLane, &CUnitCoreModuleData::GetProgPartsCameraNone};
    for (S get : shorts) {
        std::int16_t v = 77;
        // The sub-code starts at 9 and must come back as 0: the getter writes both halves of the
        // status, so no old sub-code stays beside the new error 0x5402.
        ERROR_INFO st{0, 9};
        EXPECT_EQ((m.*get)(&v, &st), 0);
        EXPECT_EQ(v, 77);
        EXPECT_EQ(st.ErrCode, 0x5402u);
        EXPECT_EQ(st.SubErrCode, 0u);
    }
    const D doubles[] = {&CUnitCoreModuleData::GetBackupPinProhibitedAreaY2,
                         &CUnitCoreModuleData::GetProgMultiMarkReadingRange};
    for (D get : doubles) {
        double v = 7.5;
        ERROR_INFO st{0, 0};
        EXPECT_EQ((m.*get)(&v, &st), 0);
        EXPECT_EQ(v, 7.5);
        EXPECT_EQ(st.ErrCode, 0x5402u);
    }
    std::uint32_t kind = 3;
    ERROR_INFO st{0, 0};
    EXPECT_EQ(m.GetProgModuleKind(&kind, &st), 0);
    EXPECT_EQ(kind, 3u);
    // These two getters take no status, so a missing record can only show as the answer 0. For the
    // thickness that is also the answer of some loaded types.
    EXPECT_EQ(m.IsSupports1_5inch(), 0);
    EXPECT_EQ(m.GetPanelRetainerThickness(), 0);
}

TEST(ModuleDataGetters, BadOutputOrIndexWritesNothing) {
    Load(Fixture("machine_config"), Mode::HostReader);
    CUnitCoreModuleData& m = Core();
    ERROR_INFO st{0, 0};
    std::int16_t s = 77;
    std::int32_t l = 77;
    double d = 7.5;
    char text[36] = "old";
    struct Case {
        const char* what;
        int answer;
    };
    // The getters run while this array is being built, in the order of its lines, and share the
    // same outputs. One look at each output afterwards therefore covers all the calls. The needle
    // indexes stop at 1, the adapter indexes at 4 and the tool indexes at 3 or below.
    const Case cases[] = {
        {"stroke height of needle 2", m.GetProgStrokeHeight(2, &s, &st)},
        {"apply check of needle -1", m.GetProgApplyCheck(-1, &l, &st)},
        {"apply height of needle 2", m.GetProgApplyHeight(2, &d, &st)},
        {"adapter 5", m.GetProgTrayFeederAdapter1(5, &l, &st)},
        {"adapter -1 of head 2", m.GetProgTrayFeederAdapter2(-1, &l, &st)},
        {"tool 4", m.GetProgToolName1(4, text, &st)},
        {"tool -1 of head 2", m.GetProgToolName2(-1, text, &st)},
        {"null output", m.GetProgHeadType1(nullptr, &st)},
        {"null text", m.GetProgNest1(nullptr, &st)},
        {"null status", m.GetProgHeadType1(&s, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, 0) << c.what;
    EXPECT_EQ(s, 77);
    EXPECT_EQ(l, 77);
    EXPECT_EQ(d, 7.5);
    EXPECT_STREQ(text, "old");
    // With a record loaded, a bad argument is answered with 0 but leaves no error code, unlike a
    // missing record, which sets 0x5402.
    EXPECT_EQ(st.ErrCode, 0u);
}

TEST(ModuleDataGetters, PanelRetainerThicknessByType) {
    // Type 1 has a fixed thickness of 2000. Type 2 takes the custom item, 1.5 times 1000 = 1500.
    // Types 0 and 3 give 0 although the job holds the same custom item for them.
    const std::pair<const char*, std::int32_t> cases[] = {{"0", 0}, {"1", 2000}, {"2", 1500}, {"3", 0}};
    for (const auto& [type, um] : cases) {
        const std::string job = std::string(
                                    "NC\ngroup 3 {\ngroup 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\n"
                                    "LEVEL1 0 \"MODULES\" {\nLEVEL2 0 \"1\" {\nLEVEL3 1 \"GENERAL\" {\n"
                                    "item \"PanelRetainerType\" \"") +
                                type + "\"\nitem \"CustomRetainerThickness\" \"1.5\"\n}\n}\n}\n}\n}\n}\n}\n";
        Load(job, Mode::HostReader);
        EXPECT_EQ(Core().GetPanelRetainerThickness(), um) << type;
    }
}

}  // namespace
