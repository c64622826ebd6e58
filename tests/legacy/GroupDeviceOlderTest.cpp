// The group-device and fiducial checks of releases 0136 to 0150 through a lane's download in
// both job-access modes: each board's group-device placements from one feeder position, group
// relations, LED boards on a long conveyor, the light-class entries of release 0150, the facade
// forwarders; and the rule of a placement's reference marks over the two areas of a long
// conveyor.
#include "MarkJobText.h"
#include "OlderMarkJob.h"
#include "PlaceSeqJob.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitPlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/RefMarkAreas.h"

#include <array>
#include <string>
#include <vector>

namespace {

using placejob::GroupDeviceJob;
using placejob::GroupDevicePlacement;
using seqjob::Mode;

using Found = oldmarks::Found;

class OlderGroupDevices : public oldmarks::OlderMarks {
protected:
    std::vector<Found> Findings(std::initializer_list<std::uint32_t> codes) const {
        std::vector<Found> got;
        for (const auto& f : findings)
            for (std::uint32_t c : codes)
                if (f.code == c) got.emplace_back(f.code, f.texts);
        return got;
    }
};

constexpr wox::ReleaseId k0136{136, false}, k0141{141, false}, k0150{150, false};

// Group devices G1 of board 1 or 2, product index 1, by feeder ID and unit position ID.
GroupDevicePlacement Device(const char* board, const char* feeder, const char* unitPos, const char* relation = "1") {
    return {board, "1", feeder, unitPos, "G1", relation};
}

TEST_P(OlderGroupDevices, OneFeederPositionPerBoard) {
    struct Case {
        const char* what;
        wox::ReleaseId release;
        const char* mode;
        std::vector<GroupDevicePlacement> placements;
        std::vector<Found> found;
    };
    const Case cases[] = {
        {"a third placement from another feeder", k0136, "SINGLE-SIDE",
         {Device("1", "1001", "0"), Device("1", "1001", "0"), Device("1", "1002", "0")}, {{0x5C85, {"1", "R3"}}}},
        {"different boards, different feeders", k0141, "SINGLE-SIDE",
         {Device("1", "1001", "0"), Device("2", "1002", "0")}, {}},
        {"a feeder without group relation: the first one only", k0136, "SINGLE-SIDE",
         {Device("1", "1001", "0", "0"), Device("1", "1002", "0", "0")}, {{0x5C86, {"1", "R1"}}}},
        {"the standard mode counts nothing", k0136, "STANDARD",
         {Device("1", "1001", "0"), Device("1", "1002", "0")}, {}},
        {"release 0150 in the standard mode", k0150, "STANDARD",
         {Device("1", "1001", "0", "0"), Device("1", "1002", "0")}, {}},
        {"release 0150 in the top-bottom mode", k0150, "TOP-BTM",
         {Device("1", "1001", "0", "0"), Device("1", "1002", "0")}, {}},
        {"release 0150 runs the newest count in the single-side mode", k0150, "SINGLE-SIDE",
         {Device("1", "1001", "0", "0")}, {{0x5C86, {"1", "R1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roadjobs::JobParts parts;
        parts.boards = placejob::kTwoBoards;
        EXPECT_EQ(DownloadText(c.release, GroupDeviceJob(c.placements, c.mode, parts)), 1);
        EXPECT_EQ(Findings({0x5C85, 0x5C86, 0x5C96, 0x5C97}), c.found);
    }
    // At the finding the count of board 1 holds the first placement only.
    roadjobs::JobParts parts;
    EXPECT_EQ(DownloadText(k0136, GroupDeviceJob(cases[0].placements, "SINGLE-SIDE", parts)), 1);
    EXPECT_EQ(CUnitCoreBoardData::GetInstance(0)->GrpDevSeqCount(1), 1);
}

// A SINGLE-SIDE job on a long conveyor: every placement of product position 1 passes; one of
// position 2 is an LED board there (0x54AB); a job without placements passes.
TEST_P(OlderGroupDevices, LedBoardsOnALongConveyor) {
    struct Case {
        const char* what;
        const char* mode;
        std::vector<const char*> products;
        bool found;
    };
    const Case cases[] = {
        {"product position 1", "SINGLE-SIDE", {"1", "1"}, false},
        {"one of position 2", "SINGLE-SIDE", {"1", "2"}, true},
        {"no placement", "SINGLE-SIDE", {}, false},
        {"the standard mode", "STANDARD", {"2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GroupDevicePlacement> placements;
        for (const char* product : c.products) placements.push_back({"1", product, "1001", "0", "", "1"});
        roadjobs::JobParts parts;
        parts.moduleType = 802;
        parts.moduleGeneral = "item \"ConveyorType\" \"2\"\n";
        EXPECT_EQ(DownloadText(k0136, GroupDeviceJob(placements, c.mode, parts)), 1);
        const std::vector<Found> led = {{0x54AB, {}}};
        EXPECT_EQ(Findings({0x54AB}), c.found ? led : std::vector<Found>{});
    }
}

// The facade forwarders of releases 0100 to 0150: the job area's facades answer the values of the
// side-0 core of the area.
TEST_P(OlderGroupDevices, FacadeForwardersAnswerTheCoresValues) {
    roadjobs::JobParts parts;
    EXPECT_EQ(DownloadText(k0141, GroupDeviceJob({Device("1", "1001", "0")}, "STANDARD", parts)), 1);
    CUnitPlaceSeq* places = CUnitPlaceSeq::GetInstance(0);
    CUnitCorePlaceSeq* core = CUnitCorePlaceSeq::GetInstance(0);
    ASSERT_NE(places, nullptr);
    ErrStatus st{0, 0};
    std::int16_t board = 0, coreBoard = -1;
    char ref[32] = {}, coreRef[32] = {}, part[64] = {}, corePart[64] = {};
    double height = 0.0, coreHeight = -1.0;
    EXPECT_EQ(places->GetProgBoardNum(0, &board, &st), core->GetProgBoardNum(0, &coreBoard, &st));
    EXPECT_EQ(places->GetProgRef(0, ref, &st), core->GetProgRef(0, coreRef, &st));
    EXPECT_EQ(places->GetProgPartNum(0, part, &st), core->GetProgPartNum(0, corePart, &st));
    EXPECT_EQ(places->GetProgHeight(0, &height, &st), core->GetProgHeight(0, &coreHeight, &st));
    EXPECT_EQ(board, coreBoard);
    EXPECT_STREQ(ref, "R1");
    EXPECT_STREQ(ref, coreRef);
    EXPECT_STREQ(part, corePart);
    EXPECT_EQ(height, coreHeight);
    EXPECT_EQ(places->GetProgBoardNum(5, &board, &st), 0);
    std::int32_t many = -1, coreMany = -2;
    EXPECT_EQ(CUnitBoardData::GetInstance(0)->GetProgManyInOne(&many, &st),
              CUnitCoreBoardData::GetInstance(0)->GetProgManyInOne(&coreMany, &st));
    EXPECT_EQ(many, coreMany);
}

// The PAIR-CLASS mode is known from release 0150 on: releases 0136 and 0141 count no group
// device of such a job; release 0150 runs the newest count from CheckLightClassPairClass.
TEST_P(OlderGroupDevices, ThePairClassMode) {
    struct Case {
        wox::ReleaseId release;
        std::vector<Found> found;
        const char* traced;
    };
    const Case cases[] = {
        {k0136, {}, "PriSetGrpDevBrdPlaceCount OK1"},
        {k0141, {}, "PriSetGrpDevBrdPlaceCount OK1"},
        {k0150, {{0x5C86, {"1", "R1"}}}, "CheckLightClassPairClass"},
    };
    // A feeder without group relation, and a second feeder on board 1.
    const std::vector<GroupDevicePlacement> placements = {Device("1", "1001", "0", "0"), Device("1", "1002", "0")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release.number);
        roadjobs::JobParts parts;
        EXPECT_EQ(DownloadText(c.release, GroupDeviceJob(placements, "PAIR-CLASS", parts)), 1);
        EXPECT_EQ(Findings({0x5C85, 0x5C86, 0x5C96, 0x5C97}), c.found);
        EXPECT_TRUE(Traced(c.traced));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, OlderGroupDevices, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

// A 1100 mm panel on a long conveyor, the second area 300 mm before the first: area 1 from 283 to
// 817 mm, area 2 from 0 to 517 mm (267 mm about each centre). Of the placements at 400 mm (in
// both areas), the one whose only reference mark (450 mm) lies in both areas is reported with
// both ranges (0x5C8B); two marks of area 1, or one of area 1 only, pass. In releases 0136 and
// 0141 only, and on a long conveyor only: the module's conveyor type is read in both modes.
TEST_P(OlderGroupDevices, ReferenceMarksSplitOverTheAreasOfALongConveyor) {
    struct Case {
        wox::ReleaseId release;
        const char* conveyorType;
        bool found;
    };
    const Case cases[] = {{k0136, "2", true}, {k0141, "2", true}, {k0136, "0", false}, {k0150, "2", false}};
    std::vector<marktest::Line> lines;
    const char* const names[] = {"A", "B", "C"};
    const char* const xs[] = {"700.000", "450.000", "100.000"};
    std::vector<std::vector<std::string>> order;
    for (int i = 0; i < 3; ++i) {
        lines.push_back({std::to_string(i + 1), "0", names[i], "F", xs[i], "50.000", "GFM", "3", "", ""});
        order.push_back({std::to_string(i + 1), std::to_string(i + 1)});
    }
    const std::vector<marktest::Placement> placements = {
        {"0", {"A", "B"}, "400.000"}, {"0", {"B"}, "400.000"}, {"0", {"A"}, "400.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.release.number) + " with conveyor type " + c.conveyorType);
        roadjobs::JobParts parts;
        parts.module = "0";
        parts.moduleType = 802;
        parts.panelX = "1100.000";
        parts.moduleGeneral = std::string("item \"ConveyorType\" \"") + c.conveyorType + "\"\n";
        parts.moduleProcess = "item \"PanelStopPosOffsetForPair2\" \"-300.000\"\n";
        parts.coordinate = marktest::Marks(order, lines, &placements);
        parts.feederSetup = marktest::UserFeeders(marktest::UserCount(parts.coordinate));
        EXPECT_EQ(DownloadText(c.release, roadjobs::Job(parts)), 1);
        const Found split = {0x5C8B,
                             {"0", "P9002", "450.000", " 0.000", " 0.000", " 0.000", "283.000", "817.000", "2nd", "NONE",
                              "NONE", " 0.000", "517.000"}};
        EXPECT_EQ(Findings({0x5C8B}), c.found ? std::vector<Found>{split} : std::vector<Found>{});
    }
}

// The reference marks of a placement over the areas 0 to 300 mm and 250 to 600 mm.
TEST(RefMarksOverTwoAreas, SplitMarksAreFound) {
    struct Case {
        const char* what;
        std::array<double, 4> x;
        std::array<bool, 4> present;
        bool split;
    };
    const Case cases[] = {
        {"two marks in area 1 only", {10.0, 20.0, 0, 0}, {true, true, false, false}, false},
        {"one in each area", {100.0, 500.0, 0, 0}, {true, true, false, false}, true},
        {"one mark in both areas", {270.0, 0, 0, 0}, {true, false, false, false}, true},
        {"one mark in area 1 only", {100.0, 0, 0, 0}, {true, false, false, false}, false},
        {"one mark outside both", {-5.0, 0, 0, 0}, {true, false, false, false}, true},
        {"no mark", {0, 0, 0, 0}, {false, false, false, false}, false},
        {"on the bound in whole micrometres", {300.0004, 290.0, 0, 0}, {true, true, false, false}, false},
        {"sub marks 1 and 2 count too", {10.0, 20.0, 500.0, 0}, {true, true, true, false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefMarksSplitOverAreas(c.x, c.present, {0.0, 300.0}, {250.0, 600.0}), c.split) << c.what;
}

}  // namespace
