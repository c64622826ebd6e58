// The module checks that read the loaded placement sequences and nests, run by a lane's download
// in both job-access modes: the reject conveyor of the heads whose sequences dump onto it, the
// part pressure and image-division answers of the heads, the placed-part deviation check of the
// feeders' parts, the large-part camera of a ZW head, the nests of the heads, and the premounted
// parts under the head and a ZW head's tools.
#include "AutoToolJobs.h"
#include "SeqUnitJob.h"

#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

using Found = std::pair<std::uint32_t, std::vector<std::string>>;

// Outside a check run the module being loaded is module 0: its feeders have FeederIds 1001 to
// 2999 and its order lines no module number.

// The road job's coordinate sections with the model's order lines of module 0 for its three
// placements: the holder number and auto tool of each.
std::string Coordinate(const std::vector<std::string>& holders, const std::vector<std::string>& tools = {"", "", ""}) {
    std::string t = roadjobs::kCoordinate;
    const std::size_t begin = t.find("LEVEL3 2 \"PLACEMENT\" {");
    const std::size_t end = t.find("LEVEL3 2 \"MARK\"", begin);
    const char* const insertOrder[] = {"1", "3", "2"};
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 3; ++i) rows.push_back({std::to_string(i + 1), insertOrder[i], holders[i], tools[i]});
    return t.replace(begin, end - begin,
                     seqjob::Section(3, "PLACEMENT", {"Id", "InsertOrder1", "HOLDERNUMBER", "AutoTool"}, rows));
}

// The feeders of module 0: the tape feeder at slot 1 of stage 1 that places the three
// placements, when named a unit at slot 5 (its availability row added by WithUnit) and, when
// asked, a tray feeder without placements at position 920 of the tray unit.
std::string Feeders(const std::string& unit = "", bool trayFeeder = false) {
    std::vector<std::vector<std::string>> rows = {{"1", "1001", "0", "0", "R-10K-0603", "TAPE8", "1\t2\t3"}};
    if (!unit.empty()) rows.push_back({"1", "1005", "0", "0", "", unit, ""});
    if (trayFeeder) rows.push_back({"1", "1920", "9", "0", "R-10K-0603", "", ""});
    return seqjob::Section(1, "FEEDERSETUP",
                           {"SlotAvailable", "FeederId", "UnitPosId", "SubSlot", "PartNumber", "FeederName", "RefList"},
                           rows);
}

// The road job's part shape with the PROCESS items given in place of its dump position (the
// reject conveyor, 0).
std::string Shape(const std::string& items) {
    std::string t = roadjobs::kPartShapes;
    const std::string dump = "item \"PTPCRRPT\" \"0\"\n";
    return t.replace(t.find(dump), dump.size(), items);
}

// The job text with the availability of the unit that Feeders names.
std::string WithUnit(std::string t, const std::string& unit) {
    const std::string avail = roadjobs::kFeederAvail;
    std::string a = avail;
    a.insert(a.size() - 2, "cell \"" + unit +
                               "\"\ncell \"PKG-T8\"\ncell \"4.000\"\ncell \"8.000\"\ncell \"Tape\"\ncell \"TAPE_8\"\nendrow\n");
    return t.replace(t.find(avail), avail.size(), a);
}

// The road job of a ZW head at auto-tool station XULAA (sockets: VY tool, picker, VYJ tool, VY
// tool) whose three placements take the auto tools given.
JobParts ToolHead(const std::vector<std::string>& tools) {
    const std::string at = autotooljobs::Job({.tools = "VY,VYJ,VYJ,VY"});
    const std::size_t begin = at.find("LEVEL1 2 \"NESTCONFIG\"");
    const std::size_t end = at.size() - std::string("}\n}\n}\n").size();  // the block, file and group
    return {.headType = 25,
            .moduleGeneral = "item \"AutotoolStation1\" \"XULAA\"\nitem \"Autotool1\" \"VY,VYJ,VYJ,VY\"\n",
            .feederSetup = Feeders(),
            .nests = at.substr(begin, end - begin),
            .coordinate = Coordinate({"101", "101", "101"}, tools)};
}

class ModuleSeqChecks : public seqjob::Fixture {
protected:
    // The findings of the code.
    std::vector<Found> Of(std::uint32_t code) const {
        std::vector<Found> got;
        for (const auto& f : findings)
            if (f.code == code) got.emplace_back(f.code, f.texts);
        return got;
    }
    CUnitCoreModuleData& Module() const { return *CUnitCoreModuleData::GetInstance(0); }
};

TEST_P(ModuleSeqChecks, RejectConveyorOfEachDumpingSequence) {
    const Found zom{0x541C, {"1", "ZOM"}}, vk{0x541C, {"1", "ZW(VK)"}};
    struct Case {
        const char* label;
        int head;
        const char* conveyor;
        std::vector<std::string> holders;
        std::string dump;  // the shape's dump-position item
        std::vector<Found> expected;
    };
    const std::string onConveyor = "item \"PTPCRRPT\" \"0\"\n";
    const Case cases[] = {
        {"ZOM over an S conveyor: each sequence", 8, "PUFSA-Conveyor-S", {"101", "102", "101"}, onConveyor,
         {zom, zom, zom}},
        {"ZOM over an M conveyor", 8, "PUFMA-Conveyor-M", {"101", "102", "101"}, onConveyor, {}},
        {"ZOM without a conveyor", 8, "", {"101", "102", "101"}, onConveyor, {}},
        {"parts dumped elsewhere", 8, "PUFSA-Conveyor-S", {"101", "102", "101"}, "item \"PTPCRRPT\" \"1\"\n", {}},
        {"holders of head 2, which the module has not", 8, "PUFSA-Conveyor-S", {"201", "201", "201"}, onConveyor,
         {}},
        {"holder numbers without head digit", 8, "PUFSA-Conveyor-S", {"1", "2", "1"}, onConveyor, {}},
        {"ZW placing with its own nozzles (VK) over an S conveyor", 25, "PUFSA-Conveyor-S", {"101", "101", "101"},
         onConveyor, {vk, vk, vk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const JobParts parts{.headType = c.head,
                             .feederSetup = Feeders(c.conveyor),
                             .coordinate = Coordinate(c.holders),
                             .shapes = Shape(c.dump)};
        const std::string job = roadjobs::Job(parts);
        EXPECT_EQ(RunText(*c.conveyor != '\0' ? WithUnit(job, c.conveyor) : job), 1);
        EXPECT_EQ(Of(0x541C), c.expected);
        // The pass again, as the quiet chain runs it (by feeder where no conveyor can answer).
        findings.clear();
        st = {0, 0};
        AsTheQuietChain([&] { EXPECT_EQ(CheckRejectConveyorHead(Module(), &st), 1); });
        EXPECT_EQ(Of(0x541C), c.expected);
    }
}

TEST_P(ModuleSeqChecks, ATwoHeadModuleGetsOneRejectConveyorFindingPerHead) {
    // A module of a line of machine type 2 (module kind 6) with two ZUR heads over an L conveyor:
    // two sequences of head 1 and one of head 2.
    const JobParts parts{.headType = 3,
                         .moduleGeneral = "item \"HeadType2\" \"3\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n",
                         .feederSetup = Feeders("PUFLA-Conveyor-L"),
                         .coordinate = Coordinate({"101", "201", "101"})};
    std::string t = WithUnit(roadjobs::Job(parts), "PUFLA-Conveyor-L");
    const std::string wox = "cell \"WOX\"";
    t.replace(t.find(wox), wox.size(), "cell \"KES\"");
    // (The feeder limits of that line fail the data check later, after the reject conveyors.)
    RunText(t);
    EXPECT_EQ(Of(0x541C), (std::vector<Found>{{0x541C, {"1", "ZUR"}}, {0x541C, {"2", "ZUR"}}}));
}

TEST_P(ModuleSeqChecks, PartPressureAndImageDivisionOfTheSequencesTools) {
    // Part number 0 is the feeders' part; part number 1 (the AVL's second part) is placed by none.
    struct Case {
        const char* label;
        int head;
        int pressure0, pressure1, division0;
    };
    const Case cases[] = {
        {"ZUP", 4, 1, 1, 0},
        {"ZUR", 3, 0, 0, 0},
        {"ZAN", 15, 0, 0, 1},
        {"ZW placing with its own nozzles (VK)", 25, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run({.headType = c.head, .feederSetup = Feeders(), .coordinate = Coordinate({"101", "101", "101"})}), 1)
            << c.label;
        EXPECT_EQ(CheckPartShapeForStageType(Module(), 0), c.pressure0) << c.label;
        EXPECT_EQ(CheckPartShapeForStageType(Module(), 1), c.pressure1) << c.label;
        EXPECT_EQ(IsImageDivisionHeadOk(Module(), 0), c.division0) << c.label;
    }
    // Records stand in insert order: placements 1, 3 and 2, with the tools of sockets 1, 3 and 2.
    ASSERT_EQ(Run(ToolHead({"1-1", "1-2", "1-3"})), 1);
    EXPECT_EQ(CheckPartShapeForStageType(Module(), 0), 0) << "the part's first placement takes a VY tool";
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 0), 1) << "VY";
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 1), 1) << "VYJ";
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 2), 0) << "picker";
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 3), 0) << "no such placement";
    // A ZOM head on revision 3 divides the images of a part whose vision data ask for it.
    const std::string placed = Coordinate({"101", "101", "101"});
    ASSERT_EQ(Run({.moduleType = 301, .feederSetup = Feeders(), .coordinate = placed}), 1);
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 0), 0);
    ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgImageDivisionFlag(0, 1, &st), 1);
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 0), 1);
    ASSERT_EQ(Run({.moduleType = 1, .feederSetup = Feeders(), .coordinate = placed}), 1);
    ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgImageDivisionFlag(0, 1, &st), 1);
    EXPECT_EQ(IsImageDivisionHeadOk(Module(), 0), 0) << "off revision 3";
}

TEST_P(ModuleSeqChecks, PlacedPartDeviationCheckOfTheHead) {
    struct Case {
        const char* label;
        int head;
        const char* mode;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"re-check on ZUR", 3, "1", {{0xAB62, {"ZUR", "ReCheck"}}}},
        {"re-check on ZOKM", 13, "1", {}},
        {"recovery on ZOKM", 13, "2", {{0xAB62, {"ZOKM", "Recovery"}}}},
        {"recovery on ZOM", 8, "2", {}},
        {"no check on ZUR", 3, "0", {}},
    };
    for (const Case& c : cases) {
        const std::string items = std::string("item \"PTPCRRPT\" \"0\"\nitem \"CheckPlacingDeviations\" \"") + c.mode +
                                  "\"\n";
        const JobParts parts{.headType = c.head,
                             .feederSetup = Feeders(),
                             .coordinate = Coordinate({"101", "101", "101"}),
                             .shapes = Shape(items)};
        EXPECT_EQ(Run(parts), 1) << c.label;
        EXPECT_EQ(Of(0xAB62), c.expected) << c.label;
    }
}

TEST_P(ModuleSeqChecks, ALargePartOfAZWHeadNeedsTheLargePartCamera) {
    // The ZW head places with its own nozzles (VK). The part's vision size (set by the vision
    // hand-off, here by the test) sets the module's large-part flag in the placement limits, which
    // the module's consistency pass holds against "Supports1_5inchParts".
    struct Case {
        const char* label;
        std::int32_t x, y;  // micrometres
        const char* supports;
        std::int32_t flag;
        std::size_t findings;
    };
    const Case cases[] = {
        {"80 x 40 mm", 80000, 40000, "0", 1, 1},
        {"80 x 40 mm with the large-part camera", 80000, 40000, "1", 1, 0},
        {"80 x 30 mm", 80000, 30000, "0", 0, 0},
        {"101 x 10 mm", 10000, 101000, "0", 1, 1},
    };
    for (const Case& c : cases) {
        const JobParts parts{.headType = 25,
                             .moduleGeneral = std::string("item \"Supports1_5inchParts\" \"") + c.supports + "\"\n",
                             .feederSetup = Feeders(),
                             .coordinate = Coordinate({"101", "101", "101"})};
        ASSERT_EQ(Run(parts), 1) << c.label;
        EXPECT_EQ(Module().GetLargePartFlag(), 0) << c.label;
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, c.x, c.y, 0, &st), 1) << c.label;
        findings.clear();
        Module().CheckAllPlacementPartLimits(&st);
        EXPECT_EQ(Module().GetLargePartFlag(), c.flag) << c.label;
        st = {0, 0};
        IsOkModuleDataConsistency(Module(), &st);
        EXPECT_EQ(Of(0xAB9B).size(), c.findings) << c.label;
    }
}

// Once a ZW head places a large part, a placement whose part's direction check takes two or four
// images is reported with its stage and slot (0xAB98).
TEST_P(ModuleSeqChecks, DirectionChecksOfTheZWHeadsLargeParts) {
    struct Case {
        const char* label;
        std::int32_t x, y;  // micrometres
        std::int32_t acquisitions;
        std::size_t findings;  // of the three placements
    };
    const Case cases[] = {
        {"80 x 40 mm, two images", 80000, 40000, 2, 3},
        {"80 x 40 mm, four images", 80000, 40000, 4, 3},
        {"80 x 40 mm, one image", 80000, 40000, 1, 0},
        {"80 x 40 mm, three images", 80000, 40000, 3, 0},
        {"80 x 30 mm, two images", 80000, 30000, 2, 0},
    };
    const JobParts parts{.headType = 25, .feederSetup = Feeders(), .coordinate = Coordinate({"101", "101", "101"})};
    for (const Case& c : cases) {
        ASSERT_EQ(Run(parts), 1) << c.label;
        CUnitCorePartNum* numbers = CUnitCorePartNum::GetInstance(0);
        ASSERT_EQ(numbers->SetProgVAPartSize(0, c.x, c.y, 0, &st), 1) << c.label;
        ASSERT_EQ(numbers->SetProgVADirCheckAcqTimes(0, c.acquisitions, &st), 1) << c.label;
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(Module().CheckAllPlacementPartLimits(&st), 1) << c.label;
        const std::vector<Found> got = Of(0xAB98);
        EXPECT_EQ(got.size(), c.findings) << c.label;
        if (!got.empty()) {
            EXPECT_EQ(got[0].second, (std::vector<std::string>{"1", "Feeder 1"})) << c.label;
        }
    }
}

TEST_P(ModuleSeqChecks, TheNestsOfTheHeadSides) {
    // Both nests (positions 0 and 1) serve ZOM heads; the module's second head has none. (The
    // module has no feeders: on a line of machine type 2 the feeder limits fail the data check.)
    struct Case {
        const char* label;
        const char* line;
        int head1;
        int nestOfSide2, nestOfSide1;  // CheckNestHeadType (side 2), CheckNestHeadType2 (side 1)
    };
    const Case cases[] = {
        {"ZUR beside the nests", "KES", 3, 1, 0},
        {"ZOM beside the nests", "KES", 8, 0, 1},
        {"a line of machine type 1", "WOX", 3, 0, 0},
    };
    for (const Case& c : cases) {
        const JobParts parts{.headType = c.head1,
                             .moduleGeneral = "item \"HeadType2\" \"0\"\nitem \"Nest2\" \"NEST-B\"\n",
                             .feederSetup = seqjob::Section(1, "FEEDERSETUP", {"SlotAvailable", "FeederId"}, {})};
        std::string t = roadjobs::Job(parts);
        const std::string wox = "cell \"WOX\"";
        t.replace(t.find(wox), wox.size(), std::string("cell \"") + c.line + "\"");
        ASSERT_EQ(RunText(t), 1) << c.label;
        EXPECT_EQ(CheckNestHeadType(Module(), 1), c.nestOfSide2) << c.label;
        EXPECT_EQ(CheckNestHeadType2(Module(), 0), c.nestOfSide1) << c.label;
    }
}

// The road job's nests of the use-head code given, and a nozzle-changer nest "XIRAB" of their
// type in the configuration.
std::string NestsWithChanger(const std::string& useHead) {
    const std::string xamec = "cell \"XAMEC\"\ncell \"NSPEC-A\"\nendrow\n";
    std::string t = roadjobs::NestsOfHead(useHead);
    return t.insert(t.find(xamec), "cell \"XIRAB\"\ncell \"NSPEC-A\"\nendrow\n");
}

// The consistency pass holds each head against its nest: head 1 and Nest1 on a WOX module,
// both heads and their nests on a Kes module (module kind 6), where a ZEJ head's nozzle-changer
// nest "XIRAB" is refused as well. 0x5421 with the nest's name and the head type name.
TEST_P(ModuleSeqChecks, TheNestOfEachHead) {
    using Texts = std::vector<std::string>;
    struct Case {
        const char* label;
        const char* kind;
        int head1;
        const char* useHead;  // of the nests' type
        const char* nest1;
        std::string moduleGeneral;
        std::vector<Texts> expected;
    };
    const std::string zom2 = "item \"HeadType2\" \"8\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
    const std::string zup2 = "item \"HeadType2\" \"4\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n";
    const std::string zivs2 = "item \"HeadType2\" \"7\"\nitem \"Nest2\" \"NEST-B\"\nitem \"StageType2\" \"";
    const Case cases[] = {
        {"ZOM on a ZOM nest", "WOX", 8, "QEBA", "NEST-A", "", {}},
        {"ZUP on a ZOM nest", "WOX", 4, "QEBA", "NEST-A", "", {{"NEST-A", "ZUP"}}},
        {"ZUR on a ZOM nest", "WOX", 3, "QEBA", "NEST-A", "", {{"NEST-A", "ZUR"}}},
        {"ZOM on a ZUP nest", "WOX", 8, "QIDA", "NEST-A", "", {}},
        {"ZUPF on a ZUP nest", "WOX", 16, "QIDA", "NEST-A", "", {}},
        {"ZIV on a ZOK nest", "WOX", 1, "QOTA", "NEST-A", "", {}},
        {"ZOD on its own nest", "WOX", 12, "QILA", "NEST-A", "", {}},
        {"ZOD on a ZOM nest", "WOX", 12, "QEBA", "NEST-A", "", {{"NEST-A", "ZOD"}}},
        {"the WOX module's second head is not looked at", "WOX", 8, "QEBA", "NEST-A", zup2, {}},
        {"Kes: ZOM and ZOM", "Kes", 8, "QEBA", "NEST-A", zom2, {}},
        {"Kes: ZOM and ZUP", "Kes", 8, "QEBA", "NEST-A", zup2, {{"NEST-B", "ZUP"}}},
        {"Kes: ZUP and ZUP", "Kes", 4, "QEBA", "NEST-A", zup2, {{"NEST-A", "ZUP"}, {"NEST-B", "ZUP"}}},
        {"Kes: two ZIVS heads over stage type 2 of 4", "Kes", 7, "QEBA", "NEST-A", zivs2 + "4\"\n",
         {{"NEST-A", "ZIVS"}}},
        {"Kes: two ZIVS heads over stage type 2 of 1", "Kes", 7, "QEBA", "NEST-A", zivs2 + "1\"\n",
         {{"NEST-A", "ZIVS"}, {"NEST-B", "ZIVS"}}},
        {"Kes: a ZEJ head on the nozzle changer XIRAB", "Kes", 5, "QENA", "XIRAB",
         "item \"HeadType2\" \"5\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n",
         {{"XIRAB", "ZEJ"}}},
        {"Kes: ZEJ and ZOM on ZEJ nests", "Kes", 5, "QENA", "NEST-A", zom2, {{"NEST-B", "ZOM"}}},
    };
    for (const Case& c : cases) {
        JobParts parts{.headType = c.head1, .machineKind = c.kind, .moduleGeneral = c.moduleGeneral};
        parts.nests = NestsWithChanger(c.useHead);
        std::string t = roadjobs::Job(parts);
        const std::string nest1 = "item \"Nest1\" \"NEST-A\"";
        t.replace(t.find(nest1), nest1.size(), std::string("item \"Nest1\" \"") + c.nest1 + "\"");
        ASSERT_EQ(RunText(t), 1) << c.label;
        findings.clear();
        st = {0, 0};
        IsOkModuleDataConsistency(Module(), &st);
        std::vector<Texts> got;
        for (const Found& f : Of(0x5421)) got.push_back(f.second);
        EXPECT_EQ(got, c.expected) << c.label;
    }
}

// The ZW head's tape feeder made a "PULDE-NAVR" belt stick: its placements must take the head's
// own nozzles or a VY tool (tool kinds 1 and 2), as the data check finds.
TEST_P(ModuleSeqChecks, ToolsOfAZWHeadOnABeltStick) {
    struct Case {
        const char* label;
        std::string name;
        std::vector<std::string> tools;
        std::size_t findings;
    };
    const Case cases[] = {
        {"own nozzles", "PULDE-NAVR08", {"", "", ""}, 0},
        {"a VY tool", "pulde-navr08", {"1-1", "1-1", "1-1"}, 0},
        {"a VYJ tool", "PULDE-NAVR08", {"1-3", "1-3", "1-3"}, 1},
        {"a VYJ tool on another belt stick", "PULDE-NAV08", {"1-3", "1-3", "1-3"}, 0},
    };
    for (const Case& c : cases) {
        JobParts parts = ToolHead(c.tools);
        parts.feederSetup = seqjob::Replaced(parts.feederSetup, "cell \"TAPE8\"", "cell \"" + c.name + "\"");
        parts.feederAvail = seqjob::Replaced(seqjob::Replaced(parts.feederAvail, "cell \"TAPE8\"", "cell \"" + c.name + "\""),
                                             "cell \"TAPE_8\"", "cell \"STICK_29\"");
        EXPECT_EQ(Run(parts), 1) << c.label;
        EXPECT_EQ(Of(0x5487), std::vector<Found>(c.findings, Found{0x5487, {"1 - Head Type:ZW", "NULL"}})) << c.label;
    }
}

// The special-head items of a ZW head in the data check: the placements of one part number take
// one tool kind (0x5B0F names the first placement and the first that differs), and the VYJ tool
// takes no tray part (0x5A3E). Placements in insert order: R1, R3, R2.
TEST_P(ModuleSeqChecks, ToolKindsAndTrayPartsOfAZWHead) {
    struct Case {
        const char* label;
        std::vector<std::string> tools;  // by placement id
        bool tray;                       // the part's package is a tray
        std::vector<Found> kinds, trays;
        int answer = 1;                  // of the download
    };
    const Case cases[] = {
        {"one tool kind", {"1-1", "1-4", "1-1"}, false, {}, {}},
        {"R3 takes the VYJ tool", {"1-1", "1-1", "1-3"}, false,
         {{0x5B0F, {"1", "R1", "VY", "1", "R3", "VYJ", "R-10K-0603"}}}, {}},
        {"own nozzles, then a VY tool", {"", "1-1", "1-1"}, false,
         {{0x5B0F, {"1", "R1", "VK", "1", "R3", "VY", "R-10K-0603"}}}, {}},
        // A tool the stations have not is reported with the placement's step, station and
        // socket (0x5B10), and its tool kind cannot be told: the data check ends, the download fails.
        {"R3 takes a tool the stations have not", {"1-1", "1-1", "3-5"}, false, {}, {}, 0},
        {"a tray part on the VYJ tool", {"1-3", "1-3", "1-3"}, true, {}, {{0x5A3E, {"PKG-T8"}}}},
        {"a tray part on the VY tool", {"1-1", "1-1", "1-1"}, true, {}, {}},
    };
    for (const Case& c : cases) {
        std::string job = roadjobs::Job(ToolHead(c.tools));
        if (c.tray) job = seqjob::Replaced(job, "item \"FeederType\" \"Emboss\"", "item \"FeederType\" \"Tray\"");
        EXPECT_EQ(RunText(job), c.answer) << c.label;
        EXPECT_EQ(Of(0x5B0F), c.kinds) << c.label;
        EXPECT_EQ(Of(0x5A3E), c.trays) << c.label;
        EXPECT_EQ(Traced("DataCheck PrgNG CUnitCoreModuleData::CheckSpecialHeadItems"), c.answer == 0) << c.label;
        const std::vector<Found> missing = {{0x5B10, {"1", "3", "5"}}};  // R3 is step 1
        EXPECT_EQ(Of(0x5B10), c.answer == 0 ? missing : std::vector<Found>{}) << c.label;
        if (c.answer == 0) {
            EXPECT_EQ(st.ErrCode & 0xFFFFu, 0x5B10u) << c.label;
        }
    }
}

// Coplanarity on a ZW head is checked only for parts placed with the head's own nozzles (tool
// kind VK): a placement with another tool is reported with its insert order and the tool's type
// (0xAB0A); the picker has no tool-type name. Placements in insert order: R1, R3, R2.
TEST_P(ModuleSeqChecks, CoplanarityOfTheAutoToolsOfAZWHead) {
    struct Case {
        const char* label;
        std::vector<std::string> tools;  // by placement id
        const char* sensor;              // Coplanarity1 of the module
        const char* checked;             // PTPCOC of the shape
        std::vector<Found> found;
    };
    const Found vyj{0xAB0A, {"2", "AutoTool Type:VYJ"}}, vy{0xAB0A, {"3", "AutoTool Type:VY"}};
    const Case cases[] = {
        {"own nozzles", {"", "", ""}, "1", "1", {}},
        {"a VY and a VYJ tool", {"", "1-1", "1-3"}, "1", "1", {vyj, vy}},
        {"the picker", {"1-2", "", ""}, "1", "1", {{0xAB0A, {"1", "AutoTool Type:Unknown"}}}},
        {"no coplanarity sensor", {"", "1-1", "1-3"}, "0", "1", {}},
        {"the shape not checked", {"", "1-1", "1-3"}, "1", "0", {}},
    };
    const std::string editor = "PIF,ptp,2,pch,1,psx,1000,psy,1000,cex,5,cey,5,cpx,1,cpy,1,cnx,0,cny,0,csx,0,csy,0,lsp,1,"
                               "cbn,0,ban,0,cxy,0,ccp,1,tcd,0,dlv,1,lpw,0,agc,1,sx1,-500,sx2,0,sy1,10,sy2,9000,cbp,0,cbz,0";
    for (const Case& c : cases) {
        JobParts parts = ToolHead(c.tools);
        parts.moduleGeneral += std::string("item \"Coplanarity1\" \"") + c.sensor + "\"\n";
        parts.shapes = seqjob::Replaced(roadjobs::kPartShapes, "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"",
                                        std::string("BLOCK 3 \"COPLANARITY\" {\nitem \"PTPCOC\" \"") + c.checked +
                                            "\"\nitem \"CoplanarityEditor\" \"" + editor +
                                            "\"\n}\nBLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"");
        EXPECT_EQ(Run(parts), 1) << c.label;
        EXPECT_EQ(Of(0xAB0A), c.found) << c.label;
    }
}

// The road package as a tray `thickness` mm thick, named `name`.
std::string TrayPackage(const std::string& name, const std::string& thickness) {
    std::string t = roadjobs::kPackages;
    const std::string group = "group 6 {\n";
    t = t.substr(group.size(), t.size() - group.size() - 2);
    t = seqjob::Replaced(t, "\"PKG-T8\"", "\"" + name + "\"");
    return seqjob::Replaced(t, "item \"FeederType\" \"Emboss\"\n",
                            "item \"FeederType\" \"Tray\"\nitem \"PPCTRDX\" \"100\"\nitem \"PPCTRDY\" \"100\"\n"
                            "item \"PPCTRCX\" \"1\"\nitem \"PPCTRCY\" \"1\"\nitem \"PPCTRTHN\" \"" + thickness + "\"\n");
}

// Two trays of a ZW head over a TUKZ stage at unit position 9: R1 and R3 from the tray of slot 3 (FeederId 1903,
// package PKG-T8) with the head's own nozzles (VK), R2 from the tray at `neighbour` (PKG-T9) with
// the VY tool.
std::string NeighbourTrays(const std::string& vkThickness, const std::string& vyThickness, const std::string& neighbour) {
    JobParts parts = ToolHead({"", "1-1", ""});
    parts.moduleType = 2;
    parts.stageType = 6;
    parts.feederSetup = seqjob::Section(
        1, "FEEDERSETUP", {"SlotAvailable", "FeederId", "UnitPosId", "SubSlot", "PartNumber", "FeederName", "RefList"},
        {{"1", "1903", "9", "0", "R-10K-0603", "", "1\t3"}, {"1", neighbour, "9", "0", "R-10K-0603-B", "", "2"}});
    parts.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                        seqjob::Replaced(roadjobs::PartNumberFile("R-10K-0603-B"), "\"PKG-T8\"", "\"PKG-T9\"") + "}\n";
    parts.coordinate = seqjob::Replaced(parts.coordinate, "cell \"2\"\ncell \"1\"\ncell \"R-10K-0603\"",
                                        "cell \"2\"\ncell \"1\"\ncell \"R-10K-0603-B\"");
    return seqjob::Replaced(roadjobs::Job(parts), roadjobs::kPackages,
                            "group 6 {\n" + TrayPackage("PKG-T8", vkThickness) + TrayPackage("PKG-T9", vyThickness) +
                                "}\n");
}

// Beside a tray that a tool-2 (VY) feeder picks from, the tray of the tool-1 (VK) feeder is at
// most 25.5 mm thick; slots 3 and 4 are neighbours (tray position A-2 of the TUKZ stage), slots 4
// and 5 are not. Each tray of the pair finds the other: the pair is reported from both.
TEST_P(ModuleSeqChecks, ThickTraysBesideTheTrayOfAToolTwoFeeder) {
    const Found pair{0x545F, {"TUKZ", "ZW", "A-2"}};
    struct Case {
        const char* label;
        std::string vk, vy, neighbour;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"25.5 mm beside slot 4", "25.5", "5", "1904", {}},
        {"25.6 mm beside slot 4", "25.6", "5", "1904", {pair, pair}},
        {"25.6 mm beside slot 5", "25.6", "5", "1905", {}},
        {"the VY tray 25.6 mm thick", "5", "25.6", "1904", {}},
    };
    for (const Case& c : cases) {
        RunText(NeighbourTrays(c.vk, c.vy, c.neighbour));
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(CheckTrayThicknessNeighbour(Module(), &st), 1) << c.label;
        EXPECT_EQ(Of(0x545F), c.expected) << c.label;
    }
}

// A ZW head at auto-tool station XULAA placing with its own nozzles (VK) rejects onto the conveyor
// or into the box only parts up to 80 x 40 mm, or beyond 102 mm long or 74 mm wide; the first
// placement R1 with the part's maximum size set as the vision hand-off does.
TEST_P(ModuleSeqChecks, LargePartsOfTheVKToolToTheRejectConveyorOrBox) {
    struct Case {
        const char* label;
        double length, width;
        std::int16_t tool, dump;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"80 x 40 mm", 80.0, 40.0, 1, 0, {}},
        {"80.001 x 40 mm", 80.001, 40.0, 1, 0, {{0xAB9F, {"1", "R1", "R0603", "80.001", "40.000", "Conveyor"}}}},
        {"30 x 90 mm into the box", 30.0, 90.0, 1, 1, {{0xAB9F, {"1", "R1", "R0603", "30.000", "90.000", "Box"}}}},
        {"102.001 mm long", 102.001, 50.0, 1, 0, {}},
        {"74.001 mm wide", 90.0, 74.001, 1, 0, {}},
        {"to the reject tray", 90.0, 50.0, 1, 2, {}},
        {"the VY tool", 90.0, 50.0, 2, 0, {}},
    };
    ASSERT_EQ(RunText(roadjobs::Job(ToolHead({"", "", ""}))), 1);
    for (const Case& c : cases) {
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgMaxSize(0, c.length, c.width, &st), 1) << c.label;
        findings.clear();
        st = {0, 0};
        ChkNGPRejectUnitLargeParts(Module(), 0, c.tool, c.dump, &st);
        EXPECT_EQ(Of(0xAB9F), c.expected) << c.label;
    }
}

// The ZOMF head's three placements of one part against the reject conveyor of the feeder set-up
// that takes their rejected parts: an S conveyor takes no part of that head, an M conveyor parts
// up to 13 mm high and 180 x 45 mm, an L conveyor 25.4 mm and 180 x 74 mm, an L conveyor for
// 1.5-inch parts 38.1 mm. A part above 74 x 74 mm cannot go to a conveyor (0xAB40); one that no
// conveyor takes names its feeder's stage and slot (0x5422). Without a conveyor nothing is held.
TEST_P(ModuleSeqChecks, PlacedPartsAgainstTheRejectConveyor) {
    struct Case {
        const char* label;
        const char* conveyor;
        std::int32_t x, y;  // micrometres
        const char* height;  // mm, of the shape
        const char* dump;    // the shape's dump position
        int answer;
        std::vector<Found> expected;  // of each placement
        int stage = 1;
        bool rejectTraySlot = false;  // a tray feeder without placements in a reject-tray slot
    };
    const Found none{0x5422, {"1", "1"}}, tooLarge{0xAB40, {"1", "Feeder 1"}};
    const Case cases[] = {
        {"no conveyor", "", 100000, 100000, "40", "0", 1, {}},
        {"M: 180 x 45 mm", "PUFMA-Conveyor-M", 45000, 180000, "13", "0", 1, {}},
        {"M: 45.001 mm wide", "PUFMA-Conveyor-M", 180000, 45001, "0.45", "0", 1, {none}},
        {"M: 13.001 mm high", "PUFMA-Conveyor-M", 1600, 800, "13.001", "0", 1, {none}},
        {"S: not for the ZOMF head", "PUFSA-Conveyor-S", 1600, 800, "0.45", "0", 1, {none}},
        {"L: 74 x 75 mm", "PUFLA-Conveyor-L", 74000, 75000, "25.4", "0", 1, {}},
        {"L: 75 x 75 mm", "PUFLA-Conveyor-L", 75000, 75000, "0.45", "0", 1, {tooLarge}},
        {"L: 25.401 mm high", "PUFLA-Conveyor-L", 1600, 800, "25.401", "0", 1, {none}},
        {"L 1.5 inch: 38.1 mm high", "PUFNA-Conveyor-L1.5", 1600, 800, "38.1", "0", 1, {}},
        {"into the box", "PUFMA-Conveyor-M", 75000, 75000, "0.45", "1", 1, {}},
        {"to the reject tray", "PUFMA-Conveyor-M", 75000, 75000, "0.45", "2", 1, {}},
        // A JEK module's tray-unit stage of type 7 holds every part, with or without a conveyor:
        // up to 86 mm, and 50 mm one way, the tray unit takes it; a part above 74 x 74 mm to the
        // box ends the data check.
        {"stage 7: 50 x 86 mm", "", 86000, 50000, "0.45", "0", 1, {}, 7},
        {"stage 7: 50.001 x 86 mm", "", 86000, 50001, "0.45", "0", 1, {none}, 7},
        {"stage 7: 86.001 x 10 mm beside an M conveyor", "PUFMA-Conveyor-M", 10000, 86001, "13.001", "0", 1, {none}, 7},
        {"stage 7: 75 x 75 mm into the box", "", 75000, 75000, "0.45", "1", 0, {}, 7},
        // The KZ tray units of stages 6 and 20 take the same sizes; a part beyond them that no
        // conveyor takes cannot be rejected there (0x545E), or after an L conveyor is reported as
        // one that no conveyor takes; a feeder in a slot reserved for the reject tray (position
        // 920 of unit position 9) names that slot (0x5462).
        {"stage 6: 50 x 86 mm", "", 86000, 50000, "0.45", "0", 1, {}, 6},
        {"stage 6: 50.001 x 86 mm", "", 86000, 50001, "0.45", "0", 1, {{0x545E, {"TUKZ"}}}, 6},
        {"stage 20: 86.001 x 10 mm beside an M conveyor", "PUFMA-Conveyor-M", 10000, 86001, "13.001", "0", 1,
         {{0x545E, {"TUKZ2"}}}, 20},
        {"stage 20: 86.001 x 10 mm beside an L conveyor", "PUFLA-Conveyor-L", 10000, 86001, "25.401", "0", 1, {none},
         20},
        {"stage 6: 50.001 x 86 mm, a feeder in a reject-tray slot", "", 86000, 50001, "0.45", "0", 1,
         {{0x5462, {"TUKZ", "20"}}}, 6, true},
        {"stage 6: 75 x 75 mm into the box", "", 75000, 75000, "0.45", "1", 0, {}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string shape = Shape(std::string("item \"PTPCRRPT\" \"") + c.dump + "\"\n");
        const std::string height = "item \"PTPMNH\" \"0.45\"";
        shape.replace(shape.find(height), height.size(), std::string("item \"PTPMNH\" \"") + c.height + "\"");
        const JobParts parts{.moduleType = c.stage == 1 ? 1 : 2,  // a JEK module carries the tray unit
                             .stageType = c.stage,
                             .feederSetup = Feeders(c.conveyor, c.rejectTraySlot),
                             .coordinate = Coordinate({"101", "101", "101"}),
                             .shapes = shape};
        const std::string job = roadjobs::Job(parts);
        ASSERT_EQ(RunText(*c.conveyor != '\0' ? WithUnit(job, c.conveyor) : job), 1);
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgVAPartSize(0, c.x, c.y, 0, &st), 1);
        std::vector<Found> expected;
        for (const Found& f : c.expected) expected.insert(expected.end(), 3, f);
        if (c.answer == 0) expected.clear();  // the first placement ends the check
        // As the check runs it alone and as the quiet chain runs it (by feeder where it can).
        for (const bool chain : {false, true}) {
            SCOPED_TRACE(chain ? "as the quiet chain runs it" : "alone");
            findings.clear();
            st = {0, 0};
            const auto check = [&] { EXPECT_EQ(ChkNGPRejectUnitPartsSize(Module(), &st), c.answer); };
            if (chain)
                AsTheQuietChain(check);
            else
                check();
            std::vector<Found> got = Of(0x5422);
            for (const std::uint32_t code : {0xAB40u, 0x545Eu, 0x5462u})
                for (const Found& f : Of(code)) got.push_back(f);
            EXPECT_EQ(got, expected);
        }
    }
}

// A small part to the reject conveyor of a tray-unit stage (6, 7, 20): length, width, height and
// pins of at most 15 mm together, or a side below 5 mm, is reported with the stage and slot of its
// feeder (0x54EC), by the download's data check for each of the three placements of the road
// job's 1.6 x 0.8 mm part and for the sizes set on its part number.
TEST_P(ModuleSeqChecks, SmallPartsToTheConveyorOfATrayUnit) {
    struct Case {
        const char* label;
        int stage;
        double length, width;
        const char *height, *pins, *dump;
        bool reported;
    };
    const Case cases[] = {
        {"5 x 5 x 4 mm with 1 mm pins", 6, 5.0, 5.0, "4.0", "1.0", "0", true},
        {"5 x 5 x 4.001 mm with 1 mm pins", 20, 5.0, 5.0, "4.001", "1.0", "0", false},
        {"4.999 mm wide", 7, 20.0, 4.999, "10.0", "0.0", "0", true},
        {"5 x 5 x 4 mm into the box", 6, 5.0, 5.0, "4.0", "1.0", "1", false},
        {"5 x 5 x 4 mm on a stage of the module", 1, 5.0, 5.0, "4.0", "1.0", "0", false},
    };
    const std::vector<Found> three(3, Found{0x54EC, {"1", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string shape = Shape(std::string("item \"PTPCRRPT\" \"") + c.dump + "\"\n");
        shape = seqjob::Replaced(shape, "item \"PTPMNH\" \"0.45\"", std::string("item \"PTPMNH\" \"") + c.height + "\"");
        shape = seqjob::Replaced(shape, "item \"PTPSZAPL\" \"0.0\"", std::string("item \"PTPSZAPL\" \"") + c.pins + "\"");
        const JobParts parts{.moduleType = c.stage == 1 ? 1 : 2,
                             .stageType = c.stage,
                             .feederSetup = Feeders(),
                             .coordinate = Coordinate({"101", "101", "101"}),
                             .shapes = shape};
        ASSERT_EQ(RunText(roadjobs::Job(parts)), 1);
        EXPECT_EQ(Of(0x54EC), c.stage != 1 && *c.dump == '0' ? three : std::vector<Found>{});
        ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->SetProgMaxSize(0, c.length, c.width, &st), 1);
        findings.clear();
        st = {0, 0};
        EXPECT_EQ(ChkNGPRejectUnitPartsSize(Module(), &st), 1);
        EXPECT_EQ(Of(0x54EC), c.reported ? three : std::vector<Found>{});
    }
}

// The height of the premounted parts against the ZOM head's 25.4 mm, with the allowance of the
// panel retainer: half of what a 1.6 mm panel stands above a 1.0 mm pallet is taken off, and a
// 2 mm retainer adds its thickness less that.
TEST_P(ModuleSeqChecks, PremountedPartsUnderTheHead) {
    struct Case {
        const char* label;
        const char* height;
        const char* palette;
        const char* retainer;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"at the limit", "25.400", "0.000", "0", {}},
        {"above it", "25.401", "0.000", "0", {{0x5443, {"25.401", "ZOM HEAD", "25.4"}}}},
        {"below 0", "-0.001", "0.000", "0", {{0x5443, {"-0.001", "ZOM HEAD", "25.4"}}}},
        {"the panel above its pallet", "25.101", "1.000", "0", {{0x5443, {"25.101", "ZOM HEAD", "25.1"}}}},
        {"a retainer", "26.800", "1.000", "1", {}},
        {"above the retainer's allowance", "26.801", "1.000", "1", {{0x5443, {"26.801", "ZOM HEAD", "26.8"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const JobParts parts{.moduleGeneral = std::string("item \"PanelRetainerType\" \"") + c.retainer + "\"\n",
                             .process = std::string("item \"PlacedPartsHeight\" \"") + c.height + "\"\n",
                             .palette = c.palette};
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(Of(0x5443), c.expected);
        EXPECT_TRUE(Traced(c.expected.empty() ? "PlacedPartsChk OK" : "PlacedPartsChk NG"));
    }
}

// A two-head module (module kind 6) holds the premounted parts under the lower of its heads'
// limits: a ZUR head 2 clears 9.5 mm beside a ZOM head 1.
TEST_P(ModuleSeqChecks, PremountedPartsUnderTheLowerOfTwoHeads) {
    const JobParts parts{.moduleGeneral =
                             "item \"HeadType2\" \"3\"\nitem \"StageType2\" \"1\"\nitem \"Nest2\" \"NEST-B\"\n",
                         .process = "item \"PlacedPartsHeight\" \"9.501\"\n"};
    std::string t = roadjobs::Job(parts);
    const std::string wox = "cell \"WOX\"";
    t.replace(t.find(wox), wox.size(), "cell \"KES\"");
    EXPECT_EQ(RunText(t), 1);
    EXPECT_EQ(Of(0x5443), (std::vector<Found>{{0x5443, {"9.501", "ZUR HEAD", "9.5"}}}));
}

// The placed-parts check learns whether the program has any sequence: without one, the
// premounted parts under an inspection head may stand 25.4 mm high, else 20 mm.
TEST_P(ModuleSeqChecks, PremountedPartsUnderAnInspectionHeadBySequences) {
    const std::string height = "item \"PlacedPartsHeight\" \"20.500\"\n";
    EXPECT_EQ(Run({.headType = 305, .process = height}), 1);
    EXPECT_EQ(Of(0x5443), std::vector<Found>{});
    EXPECT_EQ(Run({.headType = 305, .process = height, .feederSetup = Feeders(),
                   .coordinate = Coordinate({"101", "101", "101"})}), 1);
    EXPECT_EQ(Of(0x5443), (std::vector<Found>{{0x5443, {"20.500", "ZIR-10 HEAD", "20.0"}}}));
}

// The tools of a ZW head over the premounted parts and the parts it has placed: the VYJ tool
// clears 3.0 mm, the VY tool 6.5 mm, both less what the panel stands above its pallet, plus a
// panel retainer. A placement with the picker has no height limit: the check ends there, and the
// data check goes on without its answer.
TEST_P(ModuleSeqChecks, ToolsOfAZWHeadOverThePremountedParts) {
    struct Case {
        const char* label;
        std::vector<std::string> tools;
        const char* height;
        const char* palette;
        const char* retainer;
        std::vector<Found> expected;
        const char* traced;
    };
    const std::vector<std::string> vyj = {"1-1", "1-1", "1-3"};  // R3, the second record
    const Found second{0x54A9, {"1", "R3", "1"}};
    const Case cases[] = {
        {"the VYJ tool at its limit", vyj, "3.000", "0.000", "0", {}, "GJV Part Exist Check:None"},
        {"the VYJ tool below it", vyj, "3.001", "0.000", "0", {second}, "GJV Part Exist Check:Exist"},
        {"the panel above its pallet", vyj, "2.401", "1.000", "0", {second}, "GJV Part Exist Check:Exist"},
        {"a retainer", vyj, "4.400", "1.000", "1", {}, "GJV Part Exist Check:None"},
        {"the VY tools", {"1-1", "1-1", "1-1"}, "6.500", "0.000", "0", {}, "GJV Part Exist Check:None"},
        {"the picker", {"1-1", "1-1", "1-2"}, "3.001", "0.000", "0", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        JobParts parts = ToolHead(c.tools);
        parts.moduleGeneral += std::string("item \"PanelRetainerType\" \"") + c.retainer + "\"\n";
        parts.process = std::string("item \"PlacedPartsHeight\" \"") + c.height + "\"\n";
        parts.palette = c.palette;
        EXPECT_EQ(Run(parts), 1);
        EXPECT_EQ(Of(0x54A9), c.expected);
        EXPECT_TRUE(Traced("PlacedPartsChk OK"));
        EXPECT_EQ(Traced("GJV Part Exist Check:Exist") || Traced("GJV Part Exist Check:None"), c.traced != nullptr);
        if (c.traced != nullptr) {
            EXPECT_TRUE(Traced(c.traced));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ModuleSeqChecks, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

}  // namespace
