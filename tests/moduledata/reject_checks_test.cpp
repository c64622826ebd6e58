// The module's tray, belt-stick and reject-unit steps on the tests' whole valid job with its
// module or tape feeder changed, in both job-access modes: the heads per tray unit and belt stick
// (tables of head types), the reject box beside coplanarity, the reporters' lines.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using moduledata::Finding;
using moduledata::Mode;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string Job(int moduleType, int headType, int stageType) {
    roadjobs::JobParts p;
    p.moduleType = moduleType;
    p.headType = headType;
    return Replace(roadjobs::Job(p), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"" + std::to_string(stageType) + "\"\n");
}

struct Result {
    int answer;
    std::vector<Finding> findings;
    std::string lines;
};
// The module, feeders and part data of the job, then the step; the findings of the code alone.
Result Step(Mode mode, const std::string& job, std::uint32_t code,
            const std::function<int(CUnitCoreModuleData&, ERROR_INFO*)>& step) {
    const auto r = moduledata::LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        CCooCoreCrePartData& partData = *CCooCoreCrePartData::GetInstance(0);
        CUnitCoreFeederData& feeders = *CUnitCoreFeederData::GetInstance(0);
        partData.InitPerJob();
        CUnitCoreAVLData::GetInstance(0)->InitPerJob();
        CUnitCorePartNum::GetInstance(0)->InitPerJob();
        CUnitCorePartShape::GetInstance(0)->InitPerJob();
        CUnitCorePartPackage::GetInstance(0)->InitPerJob();
        partData.ClearPartData();
        feeders.InitPerJob();
        feeders.ClearInsideData();
        const bool loaded = moduledata::Core().CreateModuleData(machine, s) == CUnitCoreModuleData::kLoaded &&
                            feeders.CreateFeederData(machine, s) && partData.CreatePartData(0, jobHandle, s);
        EXPECT_TRUE(loaded);
        return loaded ? step(moduledata::Core(), s) : -1;
    });
    Result out{r.answer, {}, {}};
    for (const Finding& f : r.findings)
        if (f.code == code) out.findings.push_back(f);
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

std::string Line(int indent, const std::string& text) { return "L " + std::string(indent, ' ') + text + "\n"; }

class RejectUnits : public ::testing::TestWithParam<Mode> {
protected:
    void TearDown() override { CCooCoreCrePartData::GetInstance(0)->ClearPartData(); }
};

TEST_P(RejectUnits, HeadsOfATrayUnit) {
    struct Case {
        int head;
        bool finding;
    };
    for (const Case& c : {Case{3, false}, Case{10, false}, Case{27, false}, Case{25, false}, Case{1, true},
                          Case{21, true}, Case{15, true}}) {
        SCOPED_TRACE(c.head);
        const Result r = Step(GetParam(), Job(2, c.head, 5), 0x545D,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTrayUnitHeadType(s); });
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
    }
    const Result r = Step(GetParam(), Job(2, 21, 5), 0x545D,
                          [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckTrayUnitHeadType(s); });
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x545D, {"TUK", "ZODD"}}}));
    EXPECT_NE(r.lines.find(Line(20, "Stage Type : TUK") + Line(20, "Head  Type : ZODD")), std::string::npos) << r.lines;
}

// The used tape feeder made a belt stick (STICK, code 41): the heads that can pick from it.
TEST_P(RejectUnits, HeadsOfABeltStickFeeder) {
    struct Case {
        int head;
        bool finding;
    };
    for (const Case& c : {Case{8, false}, Case{3, false}, Case{19, false}, Case{1, true}, Case{20, true}, Case{21, true}}) {
        SCOPED_TRACE(c.head);
        const std::string job = Replace(Job(1, c.head, 1), "cell \"TAPE_8\"", "cell \"STICK_29\"");
        const Result r = Step(GetParam(), job, 0x5487,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckBeltStickFeederHeadType(s); });
        EXPECT_EQ(r.findings.size(), c.finding ? 1u : 0u);
    }
    EXPECT_EQ(Step(GetParam(), Job(1, 1, 1), 0x5487,
                   [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckBeltStickFeederHeadType(s); })
                  .findings,
              std::vector<Finding>{})
        << "no belt stick";
}

TEST_P(RejectUnits, RejectBoxBesideCoplanarity) {
    const auto box = [](std::int32_t type) {
        return [type](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckSeparatedRejectBoxCoplanarity(type, s); };
    };
    EXPECT_EQ(Step(GetParam(), Job(2, 8, 5), 0x54B6, box(1)).findings, std::vector<Finding>{}) << "no coplanarity";
    const std::string coplanarity = Replace(Job(2, 8, 5), "item \"StageType1\" \"5\"\n",
                                            "item \"StageType1\" \"5\"\nitem \"Coplanarity1\" \"2\"\n");
    Result r = Step(GetParam(), coplanarity, 0x54B6, box(1));
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x54B6, {"TUK", "PIVEN", "3DVer1"}}}));
    EXPECT_NE(r.lines.find(Line(20, "Separated Reject Box :PIVEN") + Line(20, "Coplanarity :3DVer1")), std::string::npos)
        << r.lines;
    EXPECT_EQ(Step(GetParam(), coplanarity, 0x54B6, box(2)).findings, (std::vector<Finding>{{0x54B6, {"TUK", "None", "3DVer1"}}}));
    EXPECT_EQ(Step(GetParam(), coplanarity, 0x54B6, box(0)).findings, std::vector<Finding>{});
}

TEST_P(RejectUnits, ReportersOfTheRejectTrayAndUnits) {
    const Result stage = Step(GetParam(), Job(2, 8, 5), 0x54C4,
                              [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.ReportRejectTrayStage(s); });
    EXPECT_EQ(stage.answer, 0);
    EXPECT_EQ(stage.findings, (std::vector<Finding>{{0x54C4, {"TUK", "No"}}}));
    EXPECT_NE(stage.lines.find(Line(20, "Reject Tray : No")), std::string::npos) << stage.lines;
    const Result slot = Step(GetParam(), Job(2, 8, 5), 0x5462,
                             [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.ReportRejectUnitSlot(19, s); });
    EXPECT_EQ(slot.findings, (std::vector<Finding>{{0x5462, {"TUK", "19"}}}));
    const Result size = Step(GetParam(), Job(2, 8, 5), 0x545E,
                             [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.ReportRejectUnitPartSize(s); });
    EXPECT_EQ(size.findings, (std::vector<Finding>{{0x545E, {"TUK"}}}));
}

INSTANTIATE_TEST_SUITE_P(BothModes, RejectUnits, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
