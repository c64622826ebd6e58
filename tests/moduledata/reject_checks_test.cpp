// The module's tray, belt-stick and reject-unit steps on the tests' whole valid job with its
// module or tape feeder changed, in both job-access modes: the heads per tray unit and belt stick
// (tables of head types), the reject box beside coplanarity, the reporters' lines.
#include "FeederPartsLoad.h"
#include "ModuleDataHarness.h"
#include "RoadJobs.h"
#include "TrayJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleTrayChecks.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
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
using moduledata::Line;
using trayjobs::KZEFeeder;
using textedit::Replaced;

std::string Job(int moduleType, int headType, int stageType) {
    roadjobs::JobParts p;
    p.moduleType = moduleType;
    p.headType = headType;
    return Replaced(roadjobs::Job(p), "item \"StageType1\" \"1\"\n", "item \"StageType1\" \"" + std::to_string(stageType) + "\"\n");
}

using Result = moduledata::CheckResult;
// The module, feeders, nozzles and part data of the job, then the step; the findings of the code alone.
Result Step(Mode mode, const std::string& job, std::uint32_t code,
            const std::function<int(CUnitCoreModuleData&, ERROR_INFO*)>& step) {
    const auto r = moduledata::LoadWith(job, mode, [&](std::uint32_t jobHandle, std::uint32_t machine, ERROR_INFO* s) {
        CUnitCoreNozzleSpecData& nozzles = *CUnitCoreNozzleSpecData::GetInstance(0);
        nozzles.InitPerJob();
        nozzles.ClearInsideData();
        const bool loaded = moduledata::LoadFeedersAndParts(
            jobHandle, machine, s, [&](ERROR_INFO* st) { return nozzles.CreNozzleSpecData(0, machine, st) != 0; });
        return loaded ? step(moduledata::Core(), s) : -1;
    });
    Result out{r.answer, {}, {}};
    for (const Finding& f : r.findings)
        if (f.code == code) out.findings.push_back(f);
    for (const std::string& l : r.lines) out.lines += l + "\n";
    return out;
}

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
        const std::string job = Replaced(Job(1, c.head, 1), "cell \"TAPE_8\"", "cell \"STICK_29\"");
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
    const std::string coplanarity = Replaced(Job(2, 8, 5), "item \"StageType1\" \"5\"\n",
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

// The road job on a TUKZ tray unit (stage type 6) whose package is a tray of 140 x 100 mm, 5 mm
// thick, with its one pickup at X `firstX`: the part in slot 3 of stage 1, the second part number
// (of a tray `neighbourThickness` thick) in slot `neighbour`. The trays across the pair leave
// 286 - (140 + 138) = 8 mm; the left tray's pickup lies -X from its edge on the neighbour's side.
struct KZTrays {
    int head = 8;
    std::string firstX = "-12";
    std::string neighbour = "11004";
    std::string neighbourThickness = "5";
    std::string collision = "1";
    std::string claw = "";  // the claw height of the shape's nozzle N-1001 made a claw nozzle
};
std::string KZJob(const KZTrays& k) {
    roadjobs::JobParts p;
    p.moduleType = 2;
    p.headType = k.head;
    p.stageType = 6;
    const auto row = [](const std::string& id, const std::string& part) {
        return "cell \"1\"\ncell \"" + id + "\"\ncell \"0\"\ncell \"0\"\ncell \"" + part +
               "\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n";
    };
    if (!k.claw.empty()) {
        p.nozzleAvail = Replaced(roadjobs::kNozzleAvail, "column \"NSPUNITID\"\n", "column \"NSPUNITID\"\ncolumn \"NSPCL1H\"\n");
        p.nozzleAvail = Replaced(p.nozzleAvail, "cell \"0.1\"\ncell \"Standard\"\n", "cell \"0.1\"\ncell \"Claw\"\n");
        p.nozzleAvail = Replaced(p.nozzleAvail, "cell \"A01\"\nendrow", "cell \"A01\"\ncell \"" + k.claw + "\"\nendrow");
        p.nozzleAvail = Replaced(p.nozzleAvail, "cell \"A02\"\nendrow", "cell \"A02\"\ncell \"0\"\nendrow");
    }
    p.feederSetup = roadjobs::kFeederSetup;
    p.feederSetup.insert(p.feederSetup.size() - 2, row("11003", "R-10K-0603") + row(k.neighbour, "R-10K-0603-B"));
    p.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                    Replaced(roadjobs::PartNumberFile("R-10K-0603-B"), "\"PKG-T8\"", "\"PKG-T9\"") + "}\n";
    const auto tray = [&](const std::string& name, const std::string& firstX, const std::string& thickness) {
        return trayjobs::TrayPackage(name, firstX, thickness, k.collision);
    };
    return Replaced(roadjobs::Job(p), roadjobs::kPackages,
                    "group 6 {\n" + tray("PKG-T8", k.firstX, "5") + tray("PKG-T9", "-12", k.neighbourThickness) + "}\n");
}

TEST_P(RejectUnits, TraysOfAKZTrayUnitPair) {
    const auto check = [](CUnitCoreModuleData& m, ERROR_INFO* s) { return m.CheckKZHeadTrayInterfere(s); };
    struct Case {
        const char* name;
        KZTrays trays;
        std::vector<Finding> found;
    };
    const Finding zom{0x545F, {"TUKZ", "ZOM", "A-2"}};
    const Case cases[] = {
        {"ZOM 18 mm + 2 beside the neighbour: 8 mm + 12 mm to the edge", {}, {}},
        {"12.001 mm to the edge", {.firstX = "-12.001"}, {}},
        {"11.999 mm to the edge", {.firstX = "-11.999"}, {zom}},
        {"slots 3 and 5 are not a pair", {.firstX = "-11.999", .neighbour = "11005"}, {}},
        {"the collision check off", {.firstX = "-11.999", .collision = "0"}, {}},
        {"a head type without clearance", {.head = 1, .firstX = "-11.999"}, {}},
        // Head type 6 beyond its 25 mm: the height over the neighbour decides.
        {"ZQ over a tray 22.5 mm thicker", {.head = 6, .neighbourThickness = "27.5"}, {}},
        {"ZQ over a tray 22.501 mm thicker", {.head = 6, .neighbourThickness = "27.501"}, {{0x545F, {"TUKZ", "ZQ", "A-2"}}}},
        // A claw nozzle: 53 mm beside the neighbour, the claw's height over it.
        {"ZQ's claw 10 mm over a tray as thick", {.head = 6, .claw = "10"}, {}},
        {"ZQ's claw 10 mm over a tray 0.001 mm thicker", {.head = 6, .neighbourThickness = "5.001", .claw = "10"},
         {{0x545F, {"TUKZ", "ZQ", "A-2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Step(GetParam(), KZJob(c.trays), 0x545F, check);
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.found);
    }
    const Result r = Step(GetParam(), KZJob({.firstX = "-11.999"}), 0x545F, check);
    EXPECT_NE(r.lines.find(Line(20, "Stage Type : TUKZ") + Line(20, "Head  Type : ZOM") + Line(20, "Slot  No   : A-2")),
              std::string::npos)
        << r.lines;
}

// A reject tray for every part on a TUKZE tray unit: the flux unit in the last slot of a side
// that a dipping part uses must be free, and its tray must hold the part.
TEST_P(RejectUnits, FluxUnitsBesideARejectTrayForEveryPart) {
    struct Case {
        const char* name;
        trayjobs::FluxJob job;
        int answer;
        std::vector<Finding> found;
    };
    const KZEFeeder freeA{912, "R-10K-0603-B"}, usedA{912, "R-10K-0603-B", "3"}, freeB{924, "R-10K-0603-B"};
    const Finding stage{0x54C4, {"TUKZE", "Yes[ALL Parts]"}};
    // Each of the tape feeder's two AVL members is held against the flux unit's tray.
    const Finding pitch{0x54C5, {"R-10K-0603-B", "PKG-T9", "1.600", "1.600"}};
    const Case cases[] = {
        {"a free flux unit", {.feeders = {freeA}}, 1, {}},
        {"the flux unit of side A in use", {.feeders = {usedA}}, 1, {stage}},
        {"side B's in use", {.feeders = {{924, "R-10K-0603-B", "3"}}}, 1, {stage}},
        {"parts that do not dip", {.dips = "0", .feeders = {usedA}}, 1, {}},
        {"the reject tray for some parts", {.rejectTray = "1", .feeders = {usedA}}, 1, {}},
        // A dipping tray part of the KZE's side A uses that side's flux unit only: none there
        // ends the check.
        {"a tray part of side A beside side B's flux unit", {.feeders = {freeB, {905, "R-10K-0603", "3"}}}, 0, {}},
        {"a tray part in the reject tray's slot 11", {.feeders = {freeB, {911, "R-10K-0603", "3"}}}, 1, {}},
        // The parts 1.6 x 0.8 mm under the flux unit's tray pitches.
        {"a flux unit's tray that holds the part", {.feeders = {freeA}, .fluxPitch = "1.601"}, 1, {}},
        {"one too small for it", {.feeders = {freeA}, .fluxPitch = "1.6"}, 1, {pitch, pitch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Finding> found;
        int answer = -1;
        for (const std::uint32_t code : {0x54C4u, 0x54C5u}) {
            const Result r = Step(GetParam(), trayjobs::FluxStageJob(c.job), code, &CheckTrayStageOption);
            answer = r.answer;
            found.insert(found.end(), r.findings.begin(), r.findings.end());
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(found, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, RejectUnits, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
